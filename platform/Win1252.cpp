// Windows-1252 and UTF-8 by our own tables: the thirty-two bytes 0x80..0x9F are the only ones
// whose character is not their own value.
#include "platform/Win1252.h"

#include <cstddef>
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

} // namespace

char32_t Decode(unsigned char byte)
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

bool ForEachCharacter(std::string_view utf8, void (*take)(void* context, char32_t code), void* context)
{
    bool valid = true;
    std::size_t i = 0;
    const std::size_t size = utf8.size();
    while (i < size) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            take(context, lead);
            ++i;
            continue;
        }
        // The length the lead byte announces, and the range its second byte must lie in, so
        // that overlong forms, surrogates and values beyond U+10FFFF are malformed.
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        char32_t code = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        }
        std::size_t next = i + 1;
        bool complete = length > 0;
        for (int k = 1; complete && k < length; ++k, ++next) {
            const unsigned char byte = next < size ? static_cast<unsigned char>(utf8[next]) : 0;
            complete = next < size && byte >= low && byte <= high;
            code = (code << 6) | (byte & 0x3F);
            low = 0x80, high = 0xBF;
        }
        if (!complete) {
            // The lead byte is one replacement; what follows it is read anew.
            valid = false;
            take(context, 0xFFFD);
            ++i;
            continue;
        }
        take(context, code);
        i = next;
    }
    return valid;
}

namespace {

void AppendEncoded(void* context, char32_t code)
{
    static_cast<std::string*>(context)->push_back(Encode(code));
}

void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

void AppendAsUtf8(void* context, char32_t code)
{
    std::string& out = *static_cast<std::string*>(context);
    if (code < 0x10000) {
        AppendUtf8(out, code);
        return;
    }
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
}

} // namespace

std::string ShownUtf8(std::string_view bytes)
{
    std::string result;
    result.reserve(bytes.size());
    ForEachCharacter(bytes, AppendAsUtf8, &result);
    return result;
}

std::string FromUtf8(std::string_view utf8)
{
    std::string result;
    result.reserve(utf8.size());
    ForEachCharacter(utf8, AppendEncoded, &result);
    return result;
}

std::string ToUtf8(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        AppendUtf8(result, Decode(static_cast<unsigned char>(c)));
    return result;
}

std::string FromUtf8OrWin1252(std::string_view bytes)
{
    std::string decoded;
    decoded.reserve(bytes.size());
    if (!ForEachCharacter(bytes, AppendEncoded, &decoded))
        return std::string(bytes);
    return decoded;
}

} // namespace Win1252
