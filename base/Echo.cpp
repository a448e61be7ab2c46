// The echo of outside text: each character of the text becomes one shown piece (itself, or
// an escape for what shows nothing or moves the text, or for a byte that is not UTF-8), and
// a text of too many pieces keeps its beginning, or its beginning and its end.
#include "base/Echo.h"

#include <algorithm>
#include <vector>

namespace Echo {
namespace {

// The code point of the UTF-8 sequence at text[i], and its length; 0 when the byte there
// does not begin a valid, shortest sequence.
int DecodeUtf8(std::string_view text, std::size_t i, char32_t& codePoint)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    int length = 0;
    char32_t value = 0, least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    codePoint = value;
    return length;
}

// Characters that show nothing or move the text: control characters, line and paragraph
// separators, zero-width and direction marks, the byte order mark.
bool Invisible(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

std::string Hex(unsigned value, int digits)
{
    static const char* const Digits = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int k = digits - 1; k >= 0; --k, value >>= 4)
        text[static_cast<std::size_t>(k)] = Digits[value & 0xF];
    return text;
}

std::string Escape(char32_t c)
{
    switch (c) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: break;
    }
    if (c < 0x80)
        return "\\x" + Hex(static_cast<unsigned>(c), 2);
    return "\\u" + Hex(static_cast<unsigned>(c), 4);
}

// The shown pieces of text, one per character (a byte that is not UTF-8 counts as one),
// at most limit of them; cut tells whether text had more.
std::vector<std::string> Pieces(std::string_view text, std::size_t limit, bool& cut)
{
    std::vector<std::string> pieces;
    std::size_t i = 0;
    while (i < text.size() && pieces.size() < limit) {
        char32_t c = 0;
        const int length = DecodeUtf8(text, i, c);
        if (length == 0) {
            pieces.push_back("\\x" + Hex(static_cast<unsigned char>(text[i]), 2));
            i += 1;
        } else {
            pieces.push_back(Invisible(c) ? Escape(c)
                                          : std::string(text.substr(i, static_cast<std::size_t>(length))));
            i += static_cast<std::size_t>(length);
        }
    }
    cut = i < text.size();
    return pieces;
}

std::string Joined(const std::vector<std::string>& pieces, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t k = from; k < to; ++k)
        text += pieces[k];
    return text;
}

} // namespace

std::string Argument(std::string_view text)
{
    bool cut = false;
    const std::vector<std::string> pieces = Pieces(text, ArgumentLimit, cut);
    return Joined(pieces, 0, pieces.size()) + (cut ? "…" : "");
}

std::string Path(std::string_view path)
{
    bool cut = false;
    const std::vector<std::string> pieces = Pieces(path, path.size(), cut);
    const std::size_t count = pieces.size(), limit = PathLimit;
    if (count <= limit)
        return Joined(pieces, 0, count);
    // The file's own name from the piece after the last separator.
    std::size_t nameStart = count;
    while (nameStart > 0 && pieces[nameStart - 1] != "/")
        --nameStart;
    const std::size_t name = count - nameStart;
    // limit - 1 pieces beside the ellipsis: the folder's beginning and end around the cut when
    // the name leaves room for a few of its characters, else the middle of the whole path.
    constexpr std::size_t FolderShown = 16;
    const std::size_t keep = limit - 1;
    const std::size_t tail = name + FolderShown <= keep ? keep - (keep - name) / 2 : keep - keep / 2;
    return Joined(pieces, 0, keep - tail) + "…" + Joined(pieces, count - tail, count);
}

} // namespace Echo
