// Writes the GIF writer's samples into the folder it is given: stills (an orbit-like picture
// at an odd size, short runs, noise of every index with full code tables) and an animation
// whose frames change parts of the screen, some of it left transparent, with colors found on
// the way. The same program built for another processor must write the same bytes
// (tests/same_bytes_check.py compares them).
#include "IndexImages.h"

#include "gif/GIF.h"
#include "gif/GifAnimation.h"

#include <cstdio>
#include <exception>
#include <string>

using namespace IndexImages;

namespace {

// The screen of the animation: what its next frame is to show, and what the frames so far show.
TImage Screen;
TImage Shown;
GIF::TGifPalette AnimationPalette;

void ScreenRow(int x, int y, int count, std::uint8_t* row, std::uint8_t* kept)
{
    for (int c = 0; c < count; ++c) {
        const std::size_t at = static_cast<std::size_t>(y) * Screen.Width + x + c;
        row[c] = Screen.Pixels[at];
        kept[c] = Shown.Pixels[at] == Screen.Pixels[at];
        Shown.Pixels[at] = Screen.Pixels[at];
    }
}

void WriteStill(const std::string& name, const TImage& image)
{
    UseImage(image);
    GIF::WriteGifRect(name, Job(), 0, 0, image.Width - 1, image.Height - 1);
}

void WriteAnimation(const std::string& name)
{
    constexpr int Width = 400, Height = 300;  // [pixels]
    AnimationPalette = TestPalette();
    GifAnimation::TJob job;
    job.RowSource = ScreenRow;
    job.Palette = &AnimationPalette;
    GifAnimation::TAnimation animation;
    GifAnimation::Begin(animation, name, job, Width, Height);
    Screen = Sparse(Width, Height, 7);
    Shown = Uniform(Width, Height, 255);
    GifAnimation::AddFrame(animation, 0, 0, Width, Height, 4);
    for (int frame = 1; frame <= 12; ++frame) {
        // A band of new pixels moves down the screen; a color is changed once the frames began.
        const TImage band = frame % 3 == 0 ? Random(Width, 40, 64, frame) : Runs(Width, 40, 9, frame);
        const int top = frame * 20 % (Height - 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < Width; ++x)
                Screen.Pixels[static_cast<std::size_t>(top + y) * Width + x] = band.At(x, y);
        if (frame == 6)
            AnimationPalette[200] = {12, 34, 56};
        GifAnimation::AddFrame(animation, 0, top, Width, 40, 2 + frame);
    }
    GifAnimation::Finish(animation);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_gif_samples FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    try {
        UseTestPalette();
        WriteStill(folder + "/sparse.gif", Sparse(1001, 333, 3));
        WriteStill(folder + "/runs.gif", Runs(640, 480, 5, 11));
        WriteStill(folder + "/noise.gif", Random(512, 512, 256, 5));
        WriteAnimation(folder + "/animation.gif");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
