// The bounded info text reader: the file is read in pieces into a line reader that keeps
// what the screen can show and says when it has enough.
#include "program/InfoText.h"

#include "platform/FrontEnd.h"
#include "platform/RunTime.h"
#include "base/Translation.h"
#include "platform/Win1252.h"

#include <algorithm>

namespace InfoText {
namespace {

bool Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Once a line is cut inside a UTF-8 sequence (the first byte left out continues it), the
// sequence's kept bytes go as well.
void CutWhole(std::string& line)
{
    std::size_t start = line.size();
    while (start > 0 && line.size() - start < 3 && Continuation(line[start - 1]))
        --start;
    if (start > 0 && static_cast<unsigned char>(line[start - 1]) >= 0xC0)
        line.resize(start - 1);
}

void EndLine(TLineReader& reader)
{
    reader.Lines.push_back(std::move(reader.Line));
    reader.Line.clear();
    reader.LineLength = 0;
    if (reader.Lines.size() >= reader.Limits.Rows)
        reader.Full = true;
}

} // namespace

TLimits ScreenLimits(int screenWidth, int screenHeight, int charWidth, int charHeight)
{
    TLimits limits;
    // The cursor stands at CharHeight and moves down while it is above the screen's height.
    if (charHeight <= 0 || charHeight >= screenHeight)
        limits.Rows = 1;
    else
        limits.Rows = 1 + static_cast<std::size_t>((screenHeight - charHeight + charHeight - 1) /
                                                   charHeight);
    const int cellWidth = std::max(charWidth, 1);
    const std::size_t cells = static_cast<std::size_t>(std::max(screenWidth, 0) / cellWidth) + 2;
    limits.LineBytes = 4 * cells;
    return limits;
}

bool Feed(TLineReader& reader, std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size() && !reader.Full; ++i) {
        const char c = bytes[i];
        if (reader.AfterCR) {
            reader.AfterCR = false;
            if (c == '\n')
                continue;
        }
        if (c == '\n' || c == '\r') {
            reader.AfterCR = c == '\r';
            EndLine(reader);
            continue;
        }
        if (reader.LineLength < reader.Limits.LineBytes) {
            reader.Line.push_back(c);
        } else if (reader.LineLength == reader.Limits.LineBytes && Continuation(c)) {
            CutWhole(reader.Line);
        }
        ++reader.LineLength;
        if (reader.LineLength > LineScanLimit) {
            EndLine(reader);
            reader.Full = true;
        }
    }
    return !reader.Full;
}

void Finish(TLineReader& reader)
{
    if (!reader.Full && reader.LineLength > 0)
        EndLine(reader);
    reader.Full = true;
}

std::vector<std::string> Decoded(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines)
        joined += line + '\n';
    // The decision is made once for all lines, as for the whole file it stands for.
    const std::string text = Win1252::FromUtf8OrWin1252(joined);
    std::vector<std::string> result;
    result.reserve(lines.size());
    std::size_t from = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t end = text.find('\n', from);
        result.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return result;
}

std::vector<std::string> Lines(std::string_view bytes, TLimits limits)
{
    TLineReader reader;
    reader.Limits = limits;
    if (limits.Rows == 0)
        return {};
    Feed(reader, bytes);
    Finish(reader);
    return Decoded(reader.Lines);
}

namespace {

bool TakeBytes(void* reader, std::string_view bytes)
{
    return Feed(*static_cast<TLineReader*>(reader), bytes);
}

// Wants nothing: a screen that holds no row.
bool TakeNone(void*, std::string_view)
{
    return false;
}

} // namespace

bool ReadLines(const std::string& path, TLimits limits, std::vector<std::string>& lines)
{
    lines.clear();
    TLineReader reader;
    reader.Limits = limits;
    if (!FrontEnd::Current.ReadInfoText(path, limits.Rows == 0 ? TakeNone : TakeBytes, &reader))
        return false;
    Finish(reader);
    lines = Decoded(reader.Lines);
    return true;
}

} // namespace InfoText
