// The GIF89a animation, written front to back as it is made: the logical screen, room for
// the global table, the loop extension, then each frame (a graphic control extension with
// delay, transparency and no disposal, and its image, compressed by the same LZW code
// stream as the still picture) straight into the temporary file, so that memory does not
// grow with the number of frames. The table, which the frames may still complete, is
// written into its room when the file is finished, then the trailer; only then is the file
// renamed to its name.
#include "gif/GifAnimation.h"

#include "gif/GifBlocks.h"
#include "gif/GifLzw.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace GifAnimation {
namespace {

constexpr std::uint8_t ExtensionIntroducer = 0x21;
constexpr std::uint8_t GraphicControlLabel = 0xF9;
constexpr std::uint8_t ApplicationLabel = 0xFF;
constexpr std::uint8_t DoNotDispose = 1 << 2;  // disposal method 1, bits 2..4
constexpr std::uint8_t HasTransparency = 1;
constexpr std::uint64_t PaletteOffset = 13;  // right after the logical screen descriptor

void PutBytes(GIF::TGifSink& sink, std::initializer_list<std::uint8_t> bytes)
{
    GIF::PutBytes(sink, bytes.begin(), bytes.size());
}

void WriteGraphicControl(GIF::TGifSink& sink, int delay, int transparent)
{
    const auto flags = static_cast<std::uint8_t>(DoNotDispose | (transparent >= 0 ? HasTransparency : 0));
    PutBytes(sink, {ExtensionIntroducer, GraphicControlLabel, 4, flags});
    GIF::PutWord(sink, delay);
    PutBytes(sink, {static_cast<std::uint8_t>(transparent >= 0 ? transparent : 0), 0});
}

// Play the frames over and over: the NETSCAPE2.0 application extension, loop count 0.
void WriteLoopForever(GIF::TGifSink& sink)
{
    PutBytes(sink, {ExtensionIntroducer, ApplicationLabel, 11});
    const char* const application = "NETSCAPE2.0";
    GIF::PutBytes(sink, reinterpret_cast<const std::uint8_t*>(application), 11);
    PutBytes(sink, {3, 1, 0, 0, 0});
}

const GIF::TGifPalette& Palette(const TAnimation& animation)
{
    return animation.Job.Palette != nullptr ? *animation.Job.Palette : GIF::DefaultPalette();
}

} // namespace

int DelayHundredths(int ms)
{
    const long long hundredths = (static_cast<long long>(ms) + 5) / 10;
    return static_cast<int>(std::clamp<long long>(hundredths, MinDelay, 65535));
}

void Begin(TAnimation& animation, const std::string& name, const TJob& job, int width, int height)
{
    animation.Job = job;
    animation.Name = name;
    animation.ScreenWidth = width;
    animation.ScreenHeight = height;
    GIF::TGifSink& sink = animation.Sink;
    GIF::OpenFileSink(sink, name, job.ShownName);
    GIF::WriteLogicalScreen(sink, "89a", width, height);
    GIF::WriteGifPalette(sink, Palette(animation));  // its room; the final table comes at the end
    WriteLoopForever(sink);
}

void AddFrame(TAnimation& animation, int left, int top, int width, int height, int delay,
              int transparent)
{
    GIF::TGifSink& sink = animation.Sink;
    GIF::TGifImage image;
    image.RowSource = animation.Job.RowSource;
    image.Left = left;
    image.Top = top;
    image.Width = width;
    image.Height = height;
    try {
        WriteGraphicControl(sink, delay, transparent);
        GIF::WriteImageDescriptor(sink, left, top, width, height);
        GIF::WriteImageData(sink, image);
        GIF::PutByteDirect(sink, 0x00);  // block terminator
    } catch (...) {
        GIF::AbandonSink(sink);
        throw;
    }
}

void Finish(TAnimation& animation)
{
    GIF::TGifSink& sink = animation.Sink;
    try {
        GIF::PutByteDirect(sink, ';');  // trailer
        const auto bytes = GIF::PaletteBytes(Palette(animation));
        GIF::PutBytesAt(sink, PaletteOffset, bytes.data(), bytes.size());
        GIF::CloseSink(sink);
    } catch (...) {
        GIF::AbandonSink(sink);
        throw;
    }
}

} // namespace GifAnimation
