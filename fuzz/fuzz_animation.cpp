// The animation writer on random frames: a small screen of random indices, then frames of
// random rectangles in which random pixels and blocks change, more frames than the writer
// holds back, some of them changing nothing. Played by giflib, each frame over what the
// frames before left, the file must show every screen in its colors.
#include "GifDecoders.h"

#include "gif/GifAnimation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int Width = 0, Height = 0;
std::vector<std::uint8_t> Screen, Shown;  // the job's indices; what the frames so far show

void RowAt(int x, int y, int count, std::uint8_t* row, std::uint8_t* kept)
{
    for (int c = 0; c < count; ++c) {
        const std::size_t at = static_cast<std::size_t>(y) * Width + x + c;
        row[c] = Screen[at];
        kept[c] = Shown[at] == Screen[at];
        Shown[at] = Screen[at];
    }
}

// 256 different colors, so that a mix-up of entries shows.
GIF::TGifPalette Colors()
{
    GIF::TGifPalette palette;
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                      static_cast<std::uint8_t>(i * 7)};
    return palette;
}

[[noreturn]] void Fault(const std::string& detail)
{
    std::fprintf(stderr, "animation writer: %s\n", detail.c_str());
    std::abort();
}

const std::string& FileName()
{
    static const std::string name = [] {
        char folder[] = "/tmp/orbiskop-fuzz-XXXXXX";
        if (::mkdtemp(folder) == nullptr)
            Fault("no scratch folder");
        return std::string(folder) + "/lauf.gif";
    }();
    return name;
}

} // namespace

// Input: width, height, number of colors, then bytes taken in turn (repeating) for the first
// screen's pixels and, six or more per frame, for its rectangle and what changes in it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    Width = 1 + data[0] % 64;
    Height = 1 + data[1] % 64;
    const int colors = 1 + data[2];
    std::size_t taken = 0;
    auto next = [&] { return data[3 + taken++ % (size - 3)]; };

    const std::size_t pixels = static_cast<std::size_t>(Width) * Height;
    Screen.resize(pixels);
    Shown.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        Screen[i] = static_cast<std::uint8_t>(next() % colors);
        Shown[i] = static_cast<std::uint8_t>(Screen[i] + 1);  // nothing shown yet
    }
    static const GIF::TGifPalette palette = Colors();
    GifAnimation::TJob job;
    job.RowSource = RowAt;
    job.Palette = &palette;
    std::vector<std::vector<std::uint8_t>> expected;
    {
        GifAnimation::TAnimation animation;
        GifAnimation::Begin(animation, FileName(), job, Width, Height);
        GifAnimation::AddFrame(animation, 0, 0, Width, Height, 2);
        expected.push_back(Screen);
        const std::size_t frames = std::min<std::size_t>(100, (size - 3) / 6);
        for (std::size_t f = 0; f < frames; ++f) {
            const int left = next() % Width, top = next() % Height;
            const int width = 1 + next() % (Width - left), height = 1 + next() % (Height - top);
            const std::uint8_t color = static_cast<std::uint8_t>(next() % colors);
            const int mode = next();
            auto set = [&](int x, int y, std::uint8_t index) {
                Screen[static_cast<std::size_t>(top + y) * Width + left + x] = index;
            };
            if (mode & 1)
                for (int y = 0; y < (height + 1) / 2; ++y)
                    for (int x = 0; x < (width + 1) / 2; ++x)
                        set(x, y, color);
            for (int k = 0; k < (mode >> 1) % 16; ++k)
                set(next() % width, next() % height, static_cast<std::uint8_t>(next() % colors));
            GifAnimation::AddFrame(animation, left, top, width, height, 2);
            expected.push_back(Screen);
        }
        GifAnimation::Finish(animation);
    }

    const GifCheck::TAnimation gif = GifCheck::DecodeAnimationWithGiflib(GifCheck::ReadFile(FileName()));
    if (!gif.Error.empty())
        Fault("giflib: " + gif.Error);
    if (gif.Frames.size() != expected.size() || gif.ScreenWidth != Width || gif.ScreenHeight != Height)
        Fault("other frames or size");
    std::vector<int> shown(pixels, -1);  // the color of each pixel as played
    for (std::size_t f = 0; f < gif.Frames.size(); ++f) {
        GifCheck::PlayFrame(gif.Frames[f], Width, shown, [&gif](int index) {
            return gif.Palette[3 * index] << 16 | gif.Palette[3 * index + 1] << 8 | gif.Palette[3 * index + 2];
        });
        for (std::size_t i = 0; i < pixels; ++i) {
            const GIF::TGifColor& c = palette[expected[f][i]];
            if (shown[i] != (c.Red << 16 | c.Green << 8 | c.Blue))
                Fault("frame " + std::to_string(f) + " of " + std::to_string(gif.Frames.size()) +
                      ", pixel " + std::to_string(i) + " shows another color");
        }
    }
    return 0;
}
