// Renumbering of GifFrameIndices.h. Frames are mostly long runs of one index: each run is
// looked up once.
#include "gif/GifFrameIndices.h"

#include "gif/GifRunScan.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace GifAnimation {
namespace {

void Place(TIndexMap& map, std::uint8_t jobIndex, int fileIndex)
{
    map.FileIndex[jobIndex] = static_cast<std::int16_t>(fileIndex);
    map.JobIndex[fileIndex] = jobIndex;
}

// The job's indices of the frame's pixels that the frames before do not show.
std::array<bool, 256> Drawn(const TFramePixels& frame)
{
    std::array<bool, 256> drawn{};
    for (std::size_t i = 0; i < frame.Pixels.size(); ++i)
        if (frame.Kept[i] == 0)
            drawn[frame.Pixels[i]] = true;
    return drawn;
}

} // namespace

void MakeRuns(TFramePixels& frame)
{
    frame.Runs.clear();
    const std::uint8_t* pixels = frame.Pixels.data();
    const std::uint8_t* kept = frame.Kept.data();
    const std::size_t n = frame.Pixels.size();
    const int count = static_cast<int>(n);  // at most MaxHeldPixels
    for (int i = 0; i < count;) {
        const std::uint8_t index = pixels[i], mark = kept[i];
        frame.Runs.push_back({static_cast<std::uint32_t>(i), index, mark, 0});
        i = GIF::RunEnd(kept, i + 1, GIF::RunEnd(pixels, i + 1, count, index), mark);
    }
}

int FileIndexOf(TIndexMap& map, std::uint8_t jobIndex)
{
    if (map.FileIndex[jobIndex] < 0) {
        while (map.JobIndex[map.NextLow] >= 0)
            ++map.NextLow;
        Place(map, jobIndex, map.NextLow);
    }
    return map.FileIndex[jobIndex];
}

void NumberByUse(TIndexMap& map, const std::vector<TFramePixels>& frames)
{
    if (frames.empty())
        return;
    const std::array<bool, 256> first = Drawn(frames[0]);
    std::array<int, 256> uses{};  // frames after the first that draw the index
    for (std::size_t f = 1; f < frames.size(); ++f) {
        const std::array<bool, 256> drawn = Drawn(frames[f]);
        for (int i = 0; i < 256; ++i)
            uses[i] += drawn[i];
    }
    if (frames.size() == 1) {
        for (std::size_t i = 0; i < frames[0].Pixels.size(); ++i)
            if (frames[0].Kept[i] == 0)
                FileIndexOf(map, frames[0].Pixels[i]);
        return;
    }
    std::array<int, 256> order;
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return uses[a] > uses[b]; });
    for (const int index : order)
        if (uses[index] > 0 || first[index])
            FileIndexOf(map, static_cast<std::uint8_t>(index));
}

namespace {

// The fewest changes of value (see ChooseTransparent).
void ChooseFewestRuns(std::vector<TFramePixels::TRun>& runs, std::vector<std::uint8_t>& from)
{
    const std::size_t n = runs.size();
    if (n == 0)
        return;
    // Within a run nothing changes, so the choice is made per run. Two ways to have written
    // the runs so far: ending in the color of the last run (Color) or, where it may be
    // transparent, in transparency (Clear); each with its fewest changes and, per run, which
    // way the one before went (bit 0 for Color, bit 1 for Clear: set when it came from Clear).
    constexpr std::size_t Impossible = SIZE_MAX / 2;
    from.assign(n, 0);
    std::size_t color = 0, clear = runs[0].Kept != 0 ? 0 : Impossible;
    for (std::size_t r = 1; r < n; ++r) {
        // To the color: from the color before (a change unless it is the same) or from
        // transparency (always a change); ties go to transparency.
        const std::size_t viaColor = color + (runs[r].Index != runs[r - 1].Index);
        const std::size_t viaClear = clear + 1;
        const bool colorFromClear = viaClear <= viaColor;
        const std::size_t newColor = colorFromClear ? viaClear : viaColor;
        std::size_t newClear = Impossible;
        bool clearFromClear = false;
        if (runs[r].Kept != 0) {
            clearFromClear = clear <= color + 1;
            newClear = clearFromClear ? clear : color + 1;
        }
        from[r] = static_cast<std::uint8_t>(colorFromClear | clearFromClear << 1);
        color = newColor;
        clear = newClear;
    }
    // Back from the end along the choices made.
    bool isClear = clear <= color;
    for (std::size_t r = n; r-- > 0;) {
        const bool before = (from[r] >> (isClear ? 1 : 0) & 1) != 0;
        runs[r].Clear = isClear;
        isClear = before;
    }
}

} // namespace

void ChooseTransparent(TFramePixels& frame, TKeptPixels way)
{
    if (way == TKeptPixels::FewestRuns) {
        ChooseFewestRuns(frame.Runs, frame.Choices);
        return;
    }
    for (TFramePixels::TRun& run : frame.Runs)
        run.Clear = way == TKeptPixels::Transparent ? run.Kept : 0;
}

int ToFileIndices(TIndexMap& map, TFramePixels& frame, std::vector<std::uint8_t>& out, int& largest)
{
    std::array<bool, 256> drawn{};  // file indices of the frame's colors
    bool anyClear = false;
    for (const TFramePixels::TRun& run : frame.Runs) {
        if (run.Clear != 0)
            anyClear = true;
        else
            drawn[FileIndexOf(map, run.Index)] = true;
    }
    int transparent =
        anyClear ? static_cast<int>(std::find(drawn.begin(), drawn.end(), false) - drawn.begin()) : -1;
    if (transparent == 256) {
        // Every number is a color of the frame: its pixels are all written as their colors.
        for (TFramePixels::TRun& run : frame.Runs)
            run.Clear = 0;
        transparent = -1;
    }
    largest = std::max(transparent, 0);
    for (int i = 255; i > largest; --i)
        if (drawn[i]) {
            largest = i;
            break;
        }
    out.resize(frame.Pixels.size());
    const std::size_t n = frame.Runs.size();
    for (std::size_t r = 0; r < n; ++r) {
        const TFramePixels::TRun& run = frame.Runs[r];
        const std::size_t end = r + 1 < n ? frame.Runs[r + 1].Start : frame.Pixels.size();
        const std::uint8_t value = run.Clear != 0 ? static_cast<std::uint8_t>(transparent)
                                                  : static_cast<std::uint8_t>(map.FileIndex[run.Index]);
        std::fill(out.begin() + run.Start, out.begin() + static_cast<std::ptrdiff_t>(end), value);
    }
    return transparent;
}

void ToFileIndices(TIndexMap& map, std::uint8_t* row, int count)
{
    std::uint8_t lastIndex = 0, lastFile = 0;
    for (int c = 0; c < count; ++c) {
        if (c == 0 || row[c] != lastIndex) {
            lastIndex = row[c];
            lastFile = static_cast<std::uint8_t>(FileIndexOf(map, lastIndex));
        }
        row[c] = lastFile;
    }
}

} // namespace GifAnimation
