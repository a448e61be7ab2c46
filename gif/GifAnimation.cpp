// The GIF89a animation: each frame, a graphic control extension (delay, transparency, no
// disposal) with its image, is compressed at once by the same LZW code stream as the
// still picture and held back by the sink; the file (logical screen, global table, the
// loop extension, the held frames, the trailer) is written only when asked for, so the
// color table can take in every color the frames brought.
#include "gif/GifAnimation.h"

#include "gif/GifBlocks.h"
#include "gif/GifLzw.h"
#include "gif/GifSink.h"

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

int ScreenWidth = 0, ScreenHeight = 0;  // [pixels]

void PutBytes(std::initializer_list<std::uint8_t> bytes)
{
    GIF::PutBytes(bytes.begin(), bytes.size());
}

void WriteGraphicControl(int delay, int transparent)
{
    const auto flags = static_cast<std::uint8_t>(DoNotDispose | (transparent >= 0 ? HasTransparency : 0));
    PutBytes({ExtensionIntroducer, GraphicControlLabel, 4, flags});
    GIF::PutWord(delay);
    PutBytes({static_cast<std::uint8_t>(transparent >= 0 ? transparent : 0), 0});
}

// Play the frames over and over: the NETSCAPE2.0 application extension, loop count 0.
void WriteLoopForever()
{
    PutBytes({ExtensionIntroducer, ApplicationLabel, 11});
    const char* const application = "NETSCAPE2.0";
    GIF::PutBytes(reinterpret_cast<const std::uint8_t*>(application), 11);
    PutBytes({3, 1, 0, 0, 0});
}

// Everything after the sink was opened, up to and including closing it.
void WriteAnimation()
{
    GIF::WriteLogicalScreen("89a", ScreenWidth, ScreenHeight);
    GIF::WriteGifPalette();
    WriteLoopForever();
    GIF::PutHeldBytes();
    GIF::PutByteDirect(';');  // trailer
    GIF::CloseSink();
}

} // namespace

int DelayHundredths(int ms)
{
    const long long hundredths = (static_cast<long long>(ms) + 5) / 10;
    return static_cast<int>(std::clamp<long long>(hundredths, MinDelay, 65535));
}

void Begin(int width, int height)
{
    ScreenWidth = width;
    ScreenHeight = height;
    GIF::StartHolding();
}

void AddFrame(int left, int top, int width, int height, int delay, int transparent)
{
    GIF::RectLeft = left;
    GIF::RectTop = top;
    GIF::ImageWidth = width;
    GIF::ImageHeight = height;
    WriteGraphicControl(delay, transparent);
    GIF::StartCodeStream();
    GIF::WriteImageDescriptor(left, top);
    GIF::WriteImageData();
    GIF::PutByteDirect(0x00);  // block terminator
}

void WriteFile(const std::string& name)
{
    GIF::StopHolding();
    GIF::OpenFileSink(name);
    try {
        WriteAnimation();
    } catch (...) {
        GIF::AbandonSink();
        throw;
    }
}

} // namespace GifAnimation
