// Writes an animated GIF89a that loops forever: one global color table and a series of
// frames, each a rectangle of 8-bit color indices drawn over what the frames before left
// (no disposal), with its delay and optionally a transparent index. Knows nothing of the
// screen: the rows of a frame come from GIF::GifRowSource, the colors from GIF::GifPalette,
// which is written only when the file is, so frames may still add colors to it.
#pragma once

#include <string>

namespace GifAnimation {

constexpr int MinDelay = 2;  // [hundredths of a second]; viewers play 0 and 1 as 10

// The frame delay in hundredths of a second for ms milliseconds: to the nearest hundredth
// (halves up), never below MinDelay, at most the format's 65535.
int DelayHundredths(int ms);

// Starts an animation of width x height pixels (1 .. GIF::MaxSide each); its frames are
// held back by the sink until WriteFile, and no other file may be written meanwhile.
void Begin(int width, int height);

// Adds the frame (left, top) .. (left + width - 1, top + height - 1), inside the animation,
// shown for delay hundredths of a second; transparent is the index whose pixels leave the
// frames below visible, or -1 for none. GIF::GifRowSource gives the rows, each once, with
// the frame's own coordinates.
void AddFrame(int left, int top, int width, int height, int delay, int transparent);

// Writes header, GIF::GifPalette, loop extension, the frames and the trailer to name, through
// a temporary file that replaces name only when complete. Throws RunTime::EInOutError (the
// German text naming the file and the reason) on any failure; then name keeps its bytes.
void WriteFile(const std::string& name);
} // namespace GifAnimation
