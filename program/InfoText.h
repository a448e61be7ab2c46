// The info text, read only as far as the screen can show it: at most so many lines, of each
// line at most so many bytes (never half a UTF-8 sequence), and a line that runs on past
// LineScanLimit bytes is the last one read. Memory and time stay bounded for any file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace InfoText {

// Bytes of one line looked through for its end; a longer line ends the reading.
constexpr std::size_t LineScanLimit = 64 * 1024;

struct TLimits {
    std::size_t Rows = 0;       // lines kept
    std::size_t LineBytes = 0;  // bytes kept of each line
};

// The limits for a screen: the text rows that the listing's cursor reaches (from the first
// row, CharHeight from the top, one row down per line until it reaches the screen's height),
// and for each line four bytes (the longest UTF-8 character) per character cell across the
// screen and two more cells.
TLimits ScreenLimits(int screenWidth, int screenHeight, int charWidth, int charHeight);

// Lines gathered from bytes that come in pieces: split at LF, CR LF or a lone CR; a final
// line without an end counts unless it is empty.
struct TLineReader {
    TLimits Limits;
    std::vector<std::string> Lines;  // raw bytes of each line, at most Limits.LineBytes
    std::string Line;                // the line being read, its kept bytes
    std::size_t LineLength = 0;      // bytes of that line seen so far
    bool AfterCR = false;            // the last byte was a CR, which an LF may complete
    bool Full = false;               // nothing more is wanted
};

// Takes the next bytes; returns false once nothing more is wanted.
bool Feed(TLineReader& reader, std::string_view bytes);
// The end of the bytes: the final line, if any.
void Finish(TLineReader& reader);

// Raw lines to program text (Windows-1252): the kept bytes are read as UTF-8 when they are
// valid UTF-8 holding a non-ASCII character, else as Windows-1252.
std::vector<std::string> Decoded(const std::vector<std::string>& lines);

// Bytes to the program's lines, within the limits.
std::vector<std::string> Lines(std::string_view bytes, TLimits limits);

// The lines of the file path (the file system's bytes), within the limits. False, with no
// lines, when path is not a regular file that may be opened for reading (a pipe, device or
// folder is never read and never waited for). A failed read throws RunTime::EInOutError
// with a German message in UTF-8.
bool ReadLines(const std::string& path, TLimits limits, std::vector<std::string>& lines);

} // namespace InfoText
