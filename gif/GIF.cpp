// The GIF87a file around the code stream: header and logical screen, the global color
// table, the image descriptor, the image data, terminator and trailer, written strictly
// front to back into the call's own sink (the image data held back in memory when the
// pixel source completes the table as it goes).
#include "gif/GIF.h"

#include "gif/GifBlocks.h"
#include "gif/GifLzw.h"
#include "gif/GifSink.h"
#include "base/InOutError.h"
#include "base/StandardColors.h"
#include "base/Echo.h"
#include "base/Translation.h"

#include <algorithm>
#include <cstdint>

namespace GIF {
namespace {

constexpr int ColorDepth = 8;  // bits per pixel, so 256 table entries

TGifPalette MakeDefaultPalette()
{
    TGifPalette palette;
    for (int i = 0; i < 256; ++i) {
        // The sixteen standard colors, repeated.
        const Platform::TStandardColor& standard = Platform::StandardPalette[i % 16];
        palette[i] = {static_cast<std::uint8_t>(standard.Red * 4),
                      static_cast<std::uint8_t>(standard.Green * 4),
                      static_cast<std::uint8_t>(standard.Blue * 4)};
    }
    return palette;
}

// Everything after the sink was opened, up to and including closing it.
void WriteGifFile(TGifSink& sink, const TGifJob& job, const TGifImage& image)
{
    const TGifPalette& palette = job.Palette != nullptr ? *job.Palette : DefaultPalette();
    WriteLogicalScreen(sink, "87a", image.Width, image.Height);
    if (job.PaletteFromPixels) {
        StartHolding(sink);
        WriteImageData(sink, image);
        StopHolding(sink);
        WriteGifPalette(sink, palette);
        WriteImageDescriptor(sink, 0, 0, image.Width, image.Height);
        PutHeldBytes(sink);
    } else {
        WriteGifPalette(sink, palette);
        WriteImageDescriptor(sink, 0, 0, image.Width, image.Height);
        WriteImageData(sink, image);
    }
    PutByteDirect(sink, 0x00);  // block terminator
    PutByteDirect(sink, ';');   // trailer
    CloseSink(sink);
}

// The job's sources over the rectangle; a side longer than the format allows keeps its
// first MaxSide pixels. Computed in 64 bits, so that no corners overflow.
TGifImage ImageOf(const std::string& what, const TGifJob& job, int x1, int y1, int x2, int y2)
{
    const std::int64_t width = static_cast<std::int64_t>(x2) - x1 + 1;
    const std::int64_t height = static_cast<std::int64_t>(y2) - y1 + 1;
    if (width <= 0 || height <= 0)
        throw RunTime::EInOutError(Translation::Fill(
            Translation::Tr("GIF", "%1 wird nicht geschrieben: das Rechteck von (%2, %3) bis "
                                   "(%4, %5) ist leer."),
            {what, std::to_string(x1), std::to_string(y1), std::to_string(x2), std::to_string(y2)}));
    TGifImage image;
    if (job.RowSource != nullptr)
        image.RowSource = job.RowSource;
    image.PixelSource = job.PixelSource;
    image.Left = x1;
    image.Top = y1;
    image.Width = static_cast<int>(std::min<std::int64_t>(width, MaxSide));
    image.Height = static_cast<int>(std::min<std::int64_t>(height, MaxSide));
    return image;
}

} // namespace

const TGifPalette& DefaultPalette()
{
    static const TGifPalette palette = MakeDefaultPalette();
    return palette;
}

void PutByteDirect(TGifSink& sink, std::uint8_t byte)
{
    PutBytes(sink, &byte, 1);
}

void PutWord(TGifSink& sink, int value)
{
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value),
                                   static_cast<std::uint8_t>(value >> 8)};
    PutBytes(sink, bytes, 2);
}

void WriteLogicalScreen(TGifSink& sink, const char* version, int width, int height)
{
    const std::uint8_t signature[6] = {'G', 'I', 'F', static_cast<std::uint8_t>(version[0]),
                                       static_cast<std::uint8_t>(version[1]),
                                       static_cast<std::uint8_t>(version[2])};
    PutBytes(sink, signature, 6);
    PutWord(sink, width);
    PutWord(sink, height);
    // Global table present, color resolution and table size both from the depth, unsorted.
    PutByteDirect(sink, 0x80 | (ColorDepth - 1) << 4 | (ColorDepth - 1));
    PutByteDirect(sink, 0);  // background color index
    PutByteDirect(sink, 0);  // no pixel aspect ratio given
}

std::array<std::uint8_t, 3 * 256> PaletteBytes(const TGifPalette& palette)
{
    std::array<std::uint8_t, 3 * 256> bytes;
    for (int i = 0; i < 256; ++i) {
        bytes[3 * i] = palette[i].Red;
        bytes[3 * i + 1] = palette[i].Green;
        bytes[3 * i + 2] = palette[i].Blue;
    }
    return bytes;
}

void WriteGifPalette(TGifSink& sink, const TGifPalette& palette)
{
    const auto bytes = PaletteBytes(palette);
    PutBytes(sink, bytes.data(), bytes.size());
}

void WriteImageDescriptor(TGifSink& sink, int left, int top, int width, int height)
{
    PutByteDirect(sink, ',');
    PutWord(sink, left);
    PutWord(sink, top);
    PutWord(sink, width);
    PutWord(sink, height);
    PutByteDirect(sink, 0);  // no local color table, not interlaced
}

void WriteGifRect(const std::string& name, const TGifJob& job, int x1, int y1, int x2, int y2)
{
    const std::string shown = job.ShownName.empty() ? name : job.ShownName;
    const TGifImage image = ImageOf(Translation::Fill(Translation::Tr("GIF", "Die Datei „%1“"), {Echo::Path(shown)}),
                                    job, x1, y1, x2, y2);
    TGifSink sink;  // abandoned on any exception
    OpenFileSink(sink, name, shown);
    WriteGifFile(sink, job, image);
}

void WriteGifRectToMemory(std::vector<std::uint8_t>& out, const TGifJob& job, int x1, int y1,
                          int x2, int y2)
{
    const TGifImage image = ImageOf(Translation::Tr("GIF", "Das Bild"), job, x1, y1, x2, y2);
    TGifSink sink;
    OpenMemorySink(sink, out);
    WriteGifFile(sink, job, image);
}

std::vector<std::uint8_t> WriteGifRectToMemory(const TGifJob& job, int x1, int y1, int x2, int y2)
{
    std::vector<std::uint8_t> bytes;
    WriteGifRectToMemory(bytes, job, x1, y1, x2, y2);
    return bytes;
}

} // namespace GIF
