// Writes an animated GIF89a that loops forever: one global color table and a series of
// frames, each a rectangle of color indices drawn over what the frames before left (no
// disposal), with its delay and, where it leaves pixels as they are, a transparent index. Knows nothing of the
// screen: the rows of a frame come from the job's row source, the colors from its palette,
// which is written only when the file is complete, so frames may still add colors to it.
// The file numbers the colors by how the frames use them (GifFrameIndices.h): its frames
// show the colors of the job's indices, under other indices.
// Everything an animation needs lives in its TAnimation, owned by the caller.
#pragma once

#include "gif/GIF.h"
#include "gif/GifFrameIndices.h"
#include "gif/GifSink.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace GifAnimation {

constexpr int MinDelay = 2;  // [hundredths of a second]; viewers play 0 and 1 as 10

// The frame delay in hundredths of a second for ms milliseconds: to the nearest hundredth
// (halves up), never below MinDelay, at most the format's 65535.
int DelayHundredths(int ms);

// Fills row[0 .. count-1] with the color indices of the frame's pixels (x, y) ..
// (x + count - 1, y), and kept[0 .. count-1] with 1 where the frames before already show
// that pixel's color (it may be left transparent), else 0.
using TFrameRowSource = void (*)(int x, int y, int count, std::uint8_t* row, std::uint8_t* kept);

// What an animation is made from.
struct TJob {
    // Gives the rows of each frame, each once, with the frame's own coordinates.
    TFrameRowSource RowSource = nullptr;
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
    TIndexMap Indices;
    // The first frames are held, read whole, until the file's numbering of the colors is
    // chosen from them; later frames go out as they come.
    bool Holding = true;
    std::vector<TFramePixels> Held;
    std::uint64_t HeldPixels = 0;
    TFramePixels Frame;  // a frame after those, its memory kept from one to the next
    // A frame's pixels in file indices, and its image data written in two ways, to be
    // compared; their memory is kept from one frame to the next.
    std::vector<std::uint8_t> FilePixels;
    std::array<std::vector<std::uint8_t>, 2> Encoded;
    TKeptPixels LastWay = TKeptPixels::FewestRuns;  // the way that won the last trial
    int FramesSinceTrial = 0;
    GIF::TGifSink Trial;
    GIF::TGifSink Sink;  // the temporary file, removed if the animation is never finished
};

// Starts the animation of width x height pixels (1 .. GIF::MaxSide each) that is to become
// the file name: creates its temporary file beside name, into which the frames go as they
// are added. Throws RunTime::EInOutError when that file cannot be created.
void Begin(TAnimation& animation, const std::string& name, const TJob& job, int width, int height);

// Adds the frame (left, top) .. (left + width - 1, top + height - 1), inside the animation,
// shown for delay hundredths of a second. Its pixels that the frames before already show
// may be written transparent. Throws RunTime::EInOutError when the file cannot be written;
// the animation is then abandoned with its temporary file.
void AddFrame(TAnimation& animation, int left, int top, int width, int height, int delay);

// Completes the file with the trailer and the palette as it is now, flushes it to the disk
// and renames it to name. Throws RunTime::EInOutError (the German text naming the file and
// the reason) on any failure; then name keeps its bytes and no temporary file is left.
void Finish(TAnimation& animation);

} // namespace GifAnimation
