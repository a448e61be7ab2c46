// Writes an animated GIF89a that loops forever: one global color table and a series of
// frames, each a rectangle of 8-bit color indices drawn over what the frames before left
// (no disposal), with its delay and optionally a transparent index. Knows nothing of the
// screen: the rows of a frame come from the job's row source, the colors from its palette,
// which is written only when the file is complete, so frames may still add colors to it.
// Everything an animation needs lives in its TAnimation, owned by the caller.
#pragma once

#include "gif/GIF.h"
#include "gif/GifSink.h"

#include <string>

namespace GifAnimation {

constexpr int MinDelay = 2;  // [hundredths of a second]; viewers play 0 and 1 as 10

// The frame delay in hundredths of a second for ms milliseconds: to the nearest hundredth
// (halves up), never below MinDelay, at most the format's 65535.
int DelayHundredths(int ms);

// What an animation is made from.
struct TJob {
    // Gives the rows of each frame, each once, with the frame's own coordinates.
    GIF::TGifRowSource RowSource = nullptr;
    // The global color table, read when the file is completed; null for the default one.
    const GIF::TGifPalette* Palette = nullptr;
    // How messages name the file; empty for the name it is written to.
    std::string ShownName;
};

// One animation being written.
struct TAnimation {
    TJob Job;
    std::string Name;
    int ScreenWidth = 0, ScreenHeight = 0;  // [pixels]
    GIF::TGifSink Sink;  // the temporary file, removed if the animation is never finished
};

// Starts the animation of width x height pixels (1 .. GIF::MaxSide each) that is to become
// the file name: creates its temporary file beside name, into which the frames go as they
// are added. Throws RunTime::EInOutError when that file cannot be created.
void Begin(TAnimation& animation, const std::string& name, const TJob& job, int width, int height);

// Adds the frame (left, top) .. (left + width - 1, top + height - 1), inside the animation,
// shown for delay hundredths of a second; transparent is the index whose pixels leave the
// frames below visible, or -1 for none. Throws RunTime::EInOutError when the file cannot
// be written; the animation is then abandoned with its temporary file.
void AddFrame(TAnimation& animation, int left, int top, int width, int height, int delay,
              int transparent);

// Completes the file with the trailer and the palette as it is now, flushes it to the disk
// and renames it to name. Throws RunTime::EInOutError (the German text naming the file and
// the reason) on any failure; then name keeps its bytes and no temporary file is left.
void Finish(TAnimation& animation);

} // namespace GifAnimation
