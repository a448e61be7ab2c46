// The pixel values of an animation's frames in the file. A pixel that the frames before
// already show may be written transparent or as its color, whichever makes fewer runs of
// one value; the job's indices are renumbered so that the colors the frames draw most often
// have the smallest numbers, and each frame's transparent index is the smallest number none
// of its colors has. A frame's codes then start as narrow as its largest index allows (3 or
// 4 bits instead of 8 for the few colors of a scene), and its code stream sees long runs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace GifAnimation {

struct TIndexMap {
    TIndexMap()
    {
        FileIndex.fill(-1);
        JobIndex.fill(-1);
    }
    std::array<std::int16_t, 256> FileIndex;  // of each job index, or -1 while it has none
    std::array<std::int16_t, 256> JobIndex;   // of each file index, or -1 while it is free
    int NextLow = 0;                          // no file index below it is free
};

// A frame read whole: its place, delay, and its pixels as the job's indices, rows from the
// top, each with a mark: 1 where the frames before already show it (it may be transparent),
// else 0. At most 2^31 - 1 pixels. The runs are made when the frame is written.
struct TFramePixels {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Delay = 0;
    std::vector<std::uint8_t> Pixels;
    std::vector<std::uint8_t> Kept;
    // The frame as runs of one index and one mark, rows following each other, made by
    // ChooseTransparent; Clear says whether the run is written transparent.
    struct TRun {
        std::uint32_t Start;  // the index of its first pixel
        std::uint8_t Index, Kept, Clear;
    };
    std::vector<TRun> Runs;
    std::vector<std::uint8_t> Choices;  // working memory of ChooseTransparent
};

// The ways to write a frame's pixels that the frames before already show.
enum class TKeptPixels { FewestRuns, Transparent, AsTheirColors };

// Makes the runs of the frame and sets Clear, for each way, as the way says: FewestRuns
// chooses the transparent pixels among those that may be so for the fewest changes of value
// from pixel to pixel, rows following each other as the code stream reads them (a pixel
// left as its color joins a run of that color, a transparent one a run of transparency);
// ties go to transparency, so that unchanged areas repeat from row to row. Transparent
// makes every such pixel transparent, AsTheirColors none. Which is smallest depends on the
// frame: the writer tries them.
void MakeRuns(TFramePixels& frame);
void ChooseTransparent(TFramePixels& frame, TKeptPixels way);

// The file index of the job's index; one met for the first time takes the lowest free one.
int FileIndexOf(TIndexMap& map, std::uint8_t jobIndex);

// Numbers the colors of the first frames before any is written: those that the frames after
// the first change pixels to get 0, 1, 2 ... in the order of how many of them do (most
// first), then the other colors of the first frame. With only one frame, its colors are
// numbered from 0 in the order met.
void NumberByUse(TIndexMap& map, const std::vector<TFramePixels>& frames);

// The frame's pixels in file indices after ChooseTransparent, into out: its colors renumbered
// (numbering those met for the first time), its transparent pixels the lowest file index that
// none of the frame's colors has. Returns that index (-1 when no pixel is transparent);
// largest receives the largest index in it.
int ToFileIndices(TIndexMap& map, TFramePixels& frame, std::vector<std::uint8_t>& out, int& largest);

// Renumbers one row of a frame that is not read whole (and has no transparent pixels).
void ToFileIndices(TIndexMap& map, std::uint8_t* row, int count);

} // namespace GifAnimation
