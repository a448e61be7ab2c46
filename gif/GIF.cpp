// The GIF87a file around the code stream: header and logical screen, the global color
// table, the image descriptor, the image data, terminator and trailer, written strictly
// front to back into the open sink (the image data held back in memory when the pixel
// source completes the table as it goes).
#include "gif/GIF.h"

#include "gif/GifBlocks.h"
#include "gif/GifLzw.h"
#include "gif/GifSink.h"
#include "platform/RunTime.h"
#include "platform/Translation.h"

#include <algorithm>
#include <cstdint>

namespace GIF {

TGifPixelSource GifPixelSource = nullptr;
TGifRowSource GifRowSource = nullptr;
std::array<TGifColor, 256> GifPalette{};
bool GifPaletteSet = false;
bool GifPaletteFromPixels = false;

namespace {

constexpr int ColorDepth = 8;  // bits per pixel, so 256 table entries

// The sixteen standard colors as 6-bit intensities (red, green, blue), the same as the
// graphics library's standard palette; the default table repeats them sixteen times.
constexpr std::array<TGifColor, 16> StandardColors{{
    {0, 0, 0},    {0, 0, 40},  {0, 40, 0},   {0, 40, 40},  {40, 7, 7},   {40, 0, 40},
    {40, 30, 0},  {49, 49, 49}, {26, 26, 26}, {0, 0, 63},  {9, 63, 9},   {0, 63, 63},
    {63, 10, 10}, {44, 0, 63}, {63, 63, 18}, {63, 63, 63},
}};

void WriteGifHeader()
{
    StartCodeStream();
    WriteLogicalScreen("87a", ImageWidth, ImageHeight);
}

void SetDefaultGifPalette()
{
    for (int i = 0; i < 256; ++i) {
        const TGifColor& standard = StandardColors[i % 16];
        GifPalette[i] = {static_cast<std::uint8_t>(standard.Red * 4),
                         static_cast<std::uint8_t>(standard.Green * 4),
                         static_cast<std::uint8_t>(standard.Blue * 4)};
    }
}

// Everything after the file was created, up to and including closing it.
void WriteGifFile()
{
    WriteGifHeader();
    if (!GifPaletteSet) {
        SetDefaultGifPalette();
        GifPaletteSet = true;
    }
    if (GifPaletteFromPixels) {
        StartHolding();
        WriteImageData();
        StopHolding();
        WriteGifPalette();
        WriteImageDescriptor(0, 0);
        PutHeldBytes();
    } else {
        WriteGifPalette();
        WriteImageDescriptor(0, 0);
        WriteImageData();
    }
    PutByteDirect(0x00);  // block terminator
    PutByteDirect(';');   // trailer
    CloseSink();
}

// Takes the rectangle as the image; a side longer than the format allows keeps its first
// MaxSide pixels. Computed in 64 bits, so that no corners overflow.
void SetImage(const std::string& what, int x1, int y1, int x2, int y2)
{
    const std::int64_t width = static_cast<std::int64_t>(x2) - x1 + 1;
    const std::int64_t height = static_cast<std::int64_t>(y2) - y1 + 1;
    if (width <= 0 || height <= 0)
        throw RunTime::EInOutError(Translation::Fill(
            Translation::Tr("GIF", "%1 wird nicht geschrieben: das Rechteck von (%2, %3) bis "
                                   "(%4, %5) ist leer."),
            {what, std::to_string(x1), std::to_string(y1), std::to_string(x2), std::to_string(y2)}));
    RectLeft = x1;
    RectTop = y1;
    ImageWidth = static_cast<int>(std::min<std::int64_t>(width, MaxSide));
    ImageHeight = static_cast<int>(std::min<std::int64_t>(height, MaxSide));
}

} // namespace

void PutByteDirect(std::uint8_t byte)
{
    PutBytes(&byte, 1);
}

void PutWord(int value)
{
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value),
                                   static_cast<std::uint8_t>(value >> 8)};
    PutBytes(bytes, 2);
}

void WriteLogicalScreen(const char* version, int width, int height)
{
    const std::uint8_t signature[6] = {'G', 'I', 'F', static_cast<std::uint8_t>(version[0]),
                                       static_cast<std::uint8_t>(version[1]),
                                       static_cast<std::uint8_t>(version[2])};
    PutBytes(signature, 6);
    PutWord(width);
    PutWord(height);
    // Global table present, color resolution and table size both from the depth, unsorted.
    PutByteDirect(0x80 | (ColorDepth - 1) << 4 | (ColorDepth - 1));
    PutByteDirect(0);  // background color index
    PutByteDirect(0);  // no pixel aspect ratio given
}

void WriteGifPalette()
{
    std::array<std::uint8_t, 3 * 256> bytes;
    for (int i = 0; i < 256; ++i) {
        bytes[3 * i] = GifPalette[i].Red;
        bytes[3 * i + 1] = GifPalette[i].Green;
        bytes[3 * i + 2] = GifPalette[i].Blue;
    }
    PutBytes(bytes.data(), bytes.size());
}

void WriteImageDescriptor(int left, int top)
{
    PutByteDirect(',');
    PutWord(left);
    PutWord(top);
    PutWord(ImageWidth);
    PutWord(ImageHeight);
    PutByteDirect(0);  // no local color table, not interlaced
}

void WriteImageData()
{
    CompressImage();
    WriteLastCodes();
    FlushCodes();
}

void WriteGifRect(const std::string& name, int x1, int y1, int x2, int y2)
{
    SetImage(Translation::Fill(Translation::Tr("GIF", "Die Datei \"%1\""), {name}), x1, y1, x2, y2);
    OpenFileSink(name);
    try {
        WriteGifFile();
    } catch (...) {
        AbandonSink();
        throw;
    }
}

void WriteGifRectToMemory(std::vector<std::uint8_t>& out, int x1, int y1, int x2, int y2)
{
    SetImage(Translation::Tr("GIF", "Das Bild"), x1, y1, x2, y2);
    OpenMemorySink(out);
    try {
        WriteGifFile();
    } catch (...) {
        AbandonSink();
        throw;
    }
}

std::vector<std::uint8_t> WriteGifRectToMemory(int x1, int y1, int x2, int y2)
{
    std::vector<std::uint8_t> bytes;
    WriteGifRectToMemory(bytes, x1, y1, x2, y2);
    return bytes;
}

} // namespace GIF
