/*
 * Converts text between Windows-1252 bytes, UTF-8 and Qt strings, with QString as the middle step.
 * Decode and Encode do the work a character at a time and share one table for the bytes
 * 0x80..0x9F. Every byte survives the way to QString and back.
 */
#include "platform/Win1252.h"

#include <QList>
#include <QStringDecoder>
#include <array>

namespace Win1252 {
namespace {

// Unicode code points of the bytes 0x80..0x9F; 0 where Windows-1252 leaves a byte unassigned
// (those bytes are mapped to the C1 control of the same value, as Windows does).
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t Decode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F && HighControls[byte - 0x80] != 0)
        return HighControls[byte - 0x80];
    return byte;
}

char Encode(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    // The table's zeros cannot match here, as code 0 has returned above.
    for (std::size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == code)
            return static_cast<char>(0x80 + i);
    // Undoes Decode's fallback: 0x81 comes back as byte 0x81, but code point 0x80 becomes '?',
    // since that byte means 0x20AC.
    if (code >= 0x80 && code <= 0x9F && HighControls[code - 0x80] == 0)
        return static_cast<char>(code);
    return '?';
}

} // namespace

QString ToQString(std::string_view text)
{
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text)
        result.append(QChar(Decode(static_cast<unsigned char>(c))));
    return result;
}

std::string FromQString(const QString& text)
{
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    // UCS-4 joins surrogate pairs, so a character beyond 0xFFFF gives one '?' and not two.
    for (char32_t code : text.toUcs4())
        result.push_back(Encode(code));
    return result;
}

std::string FromUtf8(std::string_view utf8)
{
    return FromQString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string ToUtf8(std::string_view text)
{
    return ToQString(text).toStdString();
}

std::string FromUtf8OrWin1252(std::string_view bytes)
{
    // Stateless makes a sequence cut off at the end count as an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // A lone 0xE4 before a space is no UTF-8, so the bytes are returned untouched.
    if (decoder.hasError())
        return std::string(bytes);
    return FromQString(decoded);
}

} // namespace Win1252
