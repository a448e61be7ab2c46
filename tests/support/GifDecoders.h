// Decoders we did not write, for judging the GIF files of ours: giflib (in process, from
// memory) and Pillow (Debian's /usr/bin/python3, on a file). Plus a scratch directory that
// removes itself, and a reader of the file's fixed layout and sub-block chain.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace GifCheck {

using TBytes = std::vector<std::uint8_t>;

struct TDecoded {
    std::string Error;  // empty when the decoder accepted the file
    int ScreenWidth = 0, ScreenHeight = 0;
    int Width = 0, Height = 0;
    int ImageCount = 0;
    bool LocalColorMap = false;
    bool Interlaced = false;
    std::vector<std::uint8_t> Palette;  // red, green, blue per entry
    TBytes Pixels;                      // color indices, rows from the top
};

TDecoded DecodeWithGiflib(const TBytes& file);

// Every frame of an animation as giflib reads it, with its graphic control block.
struct TFrame {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Delay = -1;        // hundredths of a second; -1 without a graphic control block
    int Transparent = -1;  // the transparent index, or -1
    int Disposal = -1;
    bool LocalColorMap = false;
    bool Interlaced = false;
    TBytes Pixels;         // color indices, rows from the top
};
struct TAnimation {
    std::string Error;
    std::string Version;   // "87a" or "89a"
    int ScreenWidth = 0, ScreenHeight = 0;
    std::vector<std::uint8_t> Palette;  // red, green, blue per entry
    int LoopCount = -1;    // of the NETSCAPE2.0 extension before the first frame; -1 without
    std::vector<TFrame> Frames;
};
TAnimation DecodeAnimationWithGiflib(const TBytes& file);
// Plays one frame over a screen (screenWidth pixels a row) as the frames before it left it:
// every pixel of the frame but the transparent ones takes colorOf(its index).
template <typename Pixel, typename ColorOf>
void PlayFrame(const TFrame& frame, int screenWidth, std::vector<Pixel>& screen, ColorOf colorOf)
{
    for (int y = 0; y < frame.Height; ++y)
        for (int x = 0; x < frame.Width; ++x) {
            const int index = frame.Pixels[static_cast<std::size_t>(y) * frame.Width + x];
            if (index != frame.Transparent)
                screen[static_cast<std::size_t>(frame.Top + y) * screenWidth + frame.Left + x] = colorOf(index);
        }
}
// mode is Pillow's image mode ("P" for an indexed image).
struct TPillowDecoded {
    std::string Error;
    std::string Format, Mode;
    int Width = 0, Height = 0, Frames = 0;
    std::vector<std::uint8_t> Palette;
    TBytes Pixels;
};
TPillowDecoded DecodeWithPillow(const std::filesystem::path& file);

// The layout of a GIF87a file of one image with a global table and no extensions: the
// data sub-blocks are cut out and checked to chain up to the terminator and trailer.
struct TLayout {
    std::string Error;          // empty when the layout is sound
    std::vector<int> BlockSizes;
    TBytes Data;                // the code stream without the count bytes
};
TLayout ReadLayout(const TBytes& file);

// The codes of a code stream, read as a decoder reads them: 9 bits after a clear, one bit
// more whenever the decoder's next free code reaches the current width's limit (to 12).
struct TCode {
    int Code, Width;
};
std::vector<TCode> ReadCodes(const TBytes& data);

TBytes ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const TBytes& bytes);

// A fresh directory under the system's temporary directory, removed with all its contents.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    // The names of the directory's entries, sorted.
    std::vector<std::string> Entries() const;

private:
    std::filesystem::path path_;
};

} // namespace GifCheck
