// The GIF89a animation: each frame, a graphic control extension (delay, transparency, no
// disposal) with its image, is compressed at once by the same LZW code stream as the
// still picture and held back by the animation's sink; the file (logical screen, global
// table, the loop extension, the held frames, the trailer) is written only when complete,
// so the color table can take in every color the frames brought.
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
    GIF::StartHolding(animation.Sink);
}

void AddFrame(TAnimation& animation, int left, int top, int width, int height, int delay,
              int transparent)
{
    GIF::TGifSink& sink = animation.Sink;
    WriteGraphicControl(sink, delay, transparent);
    GIF::WriteImageDescriptor(sink, left, top, width, height);
    GIF::TGifImage image;
    image.RowSource = animation.Job.RowSource;
    image.Left = left;
    image.Top = top;
    image.Width = width;
    image.Height = height;
    GIF::WriteImageData(sink, image);
    GIF::PutByteDirect(sink, 0x00);  // block terminator
}

void Finish(TAnimation& animation)
{
    GIF::TGifSink& sink = animation.Sink;
    try {
        GIF::StopHolding(sink);
        GIF::OpenFileSink(sink, animation.Name, animation.Job.ShownName);
        GIF::WriteLogicalScreen(sink, "89a", animation.ScreenWidth, animation.ScreenHeight);
        GIF::WriteGifPalette(sink, animation.Job.Palette != nullptr ? *animation.Job.Palette
                                                                    : GIF::DefaultPalette());
        WriteLoopForever(sink);
        GIF::PutHeldBytes(sink);
        GIF::PutByteDirect(sink, ';');  // trailer
        GIF::CloseSink(sink);
    } catch (...) {
        GIF::AbandonSink(sink);
        throw;
    }
}

} // namespace GifAnimation
