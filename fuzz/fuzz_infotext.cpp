// The info text reader on any bytes, as UTF-8 or Windows-1252, within limits from the input:
// the lines are those of the bytes split at LF, CR LF and CR, no more than the rows allowed
// and none read past a line longer than the scan limit; each line keeps a prefix of its
// bytes, whole when it fits, else cut to the byte limit and never inside a UTF-8 sequence;
// pieces of any size give the same lines as the bytes at once; the program text of a line
// is the line itself, or its UTF-8 reading when the kept bytes are UTF-8 with a non-ASCII
// character (a byte order mark at the start of the file dropped).
#include "platform/Win1252.h"
#include "program/InfoText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fault(const char* what, std::size_t line)
{
    std::fprintf(stderr, "info text reader: %s (line %zu)\n", what, line);
    std::abort();
}

bool Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The lines of bytes as written, whole, up to and including the first one longer than the
// scan limit; a final line without an end counts unless it is empty.
std::vector<std::string> WholeLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            continue;
        }
        line.push_back(c);
        if (line.size() > InfoText::LineScanLimit) {
            lines.push_back(line);
            return lines;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool ValidUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int length = byte < 0x80 ? 1 : byte >= 0xC2 && byte <= 0xDF ? 2
                         : byte >= 0xE0 && byte <= 0xEF ? 3 : byte >= 0xF0 && byte <= 0xF4 ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size())
            return false;
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            if (!Continuation(text[i + k]))
                return false;
            code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        const char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

} // namespace

// Input: screen width and height, character width and height (one byte each, scaled), a
// repeat count, then the bytes of the file (repeated, to reach long lines and the scan limit).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    const InfoText::TLimits limits = InfoText::ScreenLimits(
        data[0] * 16 - 8, data[1] * 8 - 8, data[2] % 32 - 2, data[3] % 40 - 2);
    if (limits.Rows < 1)
        Fault("no row for the listing", 0);
    // Rarely, the body many times over: enough for a line past the scan limit.
    const std::size_t repeats = data[4] >= 0xF0 ? 17 + (data[4] & 0x0F) : 1;
    const std::string_view body(reinterpret_cast<const char*>(data) + 5, size - 5);
    std::string bytes;
    for (std::size_t r = 0; r < repeats; ++r)
        bytes += body;

    // The reader fed in pieces whose sizes come from the bytes themselves.
    InfoText::TLineReader reader;
    reader.Limits = limits;
    std::size_t at = 0;
    for (std::size_t k = 0; at < bytes.size(); ++k) {
        const std::size_t piece = 1 + static_cast<unsigned char>(bytes[k % bytes.size()]) % 97;
        const std::string_view part = std::string_view(bytes).substr(at, piece);
        at += part.size();
        if (!InfoText::Feed(reader, part))
            break;
    }
    InfoText::Finish(reader);

    const std::vector<std::string> whole = WholeLines(bytes);
    const std::size_t expected = std::min(whole.size(), limits.Rows);
    if (reader.Lines.size() != expected)
        Fault("number of lines", reader.Lines.size());
    for (std::size_t i = 0; i < expected; ++i) {
        const std::string& kept = reader.Lines[i];
        const std::string& full = whole[i];
        if (kept.size() > limits.LineBytes || full.compare(0, kept.size(), kept) != 0)
            Fault("a line's bytes are not a prefix of the line within the byte limit", i);
        if (full.size() <= limits.LineBytes) {
            if (kept != full)
                Fault("a line that fits is not kept whole", i);
            continue;
        }
        if (kept.size() + 4 < limits.LineBytes)
            Fault("a long line cut shorter than a character before the limit", i);
        if (Continuation(full[kept.size()])) {
            std::size_t start = kept.size();
            while (start > 0 && kept.size() - start < 3 && Continuation(kept[start - 1]))
                --start;
            if (start > 0 && static_cast<unsigned char>(kept[start - 1]) >= 0xC0)
                Fault("a line cut inside a UTF-8 sequence", i);
        }
    }

    const std::vector<std::string> lines = InfoText::Lines(bytes, limits);
    const std::vector<std::string> decoded = InfoText::Decoded(reader.Lines);
    if (lines != decoded)
        Fault("pieces give other lines than the bytes at once", 0);
    std::string joined;
    bool nonAscii = false;
    for (const std::string& line : reader.Lines) {
        joined += line + '\n';
        for (char c : line)
            nonAscii |= static_cast<unsigned char>(c) >= 0x80;
    }
    const bool utf8 = nonAscii && ValidUtf8(joined);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find_first_of("\r\n") != std::string::npos)
            Fault("a line break inside a line", i);
        // Read as UTF-8, the file's first line drops a byte order mark; any other line keeps it
        // (as a character that Windows-1252 cannot hold).
        const std::string expected = !utf8 ? reader.Lines[i]
                                     : i == 0 ? Win1252::FromUtf8(reader.Lines[i])
                                              : Win1252::FromUtf8("\n" + reader.Lines[i]).substr(1);
        if (lines[i] != expected)
            Fault(utf8 ? "a UTF-8 line not read as UTF-8" : "a Windows-1252 line changed", i);
    }
    return 0;
}
