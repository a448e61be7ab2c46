// The GIF writer on random images: sizes, position and pixels from the input, given by rows
// or pixel by pixel. The file must have the format's layout, its code stream must pass the
// strict decoder, giflib must decode it, both to exactly the pixels given, and the bytes must
// be those of giflib's own encoder.
#include "GifDecoders.h"
#include "GiflibEncoder.h"
#include "StrictLzw.h"

#include "gif/GIF.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int Width = 0, Left = 0, Top = 0;
std::vector<std::uint8_t> Pixels;

std::uint8_t PixelAt(int x, int y)
{
    return Pixels[static_cast<std::size_t>(y - Top) * Width + (x - Left)];
}

void RowAt(int x, int y, int count, std::uint8_t* row)
{
    std::memcpy(row, &Pixels[static_cast<std::size_t>(y - Top) * Width + (x - Left)],
                static_cast<std::size_t>(count));
}

[[noreturn]] void Fault(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "GIF writer: %s: %s\n", what, detail.c_str());
    std::abort();
}

} // namespace

// Input: a mode byte, width and height (one byte each plus high bits from the mode), a
// position, then the pixels: taken as they are, or as pairs (run length, index) so that long
// runs and repeats occur. Short inputs repeat.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    const std::uint8_t mode = data[0];
    Width = 1 + data[1] + ((mode & 0x03) << 8);          // 1 .. 1024
    const int height = 1 + data[2] + ((mode & 0x0C) << 6);  // 1 .. 1024
    Left = static_cast<std::int8_t>(data[3]) * 1000;
    Top = static_cast<std::int8_t>(data[4]) * 1000;
    const bool byRows = (mode & 0x10) == 0;
    const bool asRuns = (mode & 0x20) != 0;
    const std::size_t count = static_cast<std::size_t>(Width) * height;
    if (count > 120000)
        return 0;
    const std::uint8_t* body = data + 5;
    const std::size_t bodySize = size - 5;
    Pixels.assign(count, 0);
    if (bodySize > 0) {
        std::size_t at = 0;
        for (std::size_t k = 0; at < count; ++k) {
            if (asRuns) {
                const std::size_t run = 1 + body[(2 * k) % bodySize] * (mode & 0x40 ? 16u : 1u);
                const std::uint8_t index = body[(2 * k + 1) % bodySize];
                for (std::size_t r = 0; r < run && at < count; ++r)
                    Pixels[at++] = index;
            } else {
                Pixels[at++] = body[k % bodySize];
            }
        }
    }

    GIF::TGifPalette palette;
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i ^ 0x55),
                      static_cast<std::uint8_t>(255 - i)};
    GIF::TGifJob job;
    job.PixelSource = PixelAt;
    job.RowSource = byRows ? RowAt : nullptr;
    job.Palette = &palette;
    static std::vector<std::uint8_t> file;
    GIF::WriteGifRectToMemory(file, job, Left, Top, Left + Width - 1, Top + height - 1);

    const std::string shape = std::to_string(Width) + " x " + std::to_string(height);
    const GifCheck::TLayout layout = GifCheck::ReadLayout(file);
    if (!layout.Error.empty())
        Fault("layout", shape + ": " + layout.Error);
    const StrictLzw::TDecoded strict = StrictLzw::Decode(layout.Data, count);
    if (!strict.Error.empty())
        Fault("strict decoder", shape + ": " + strict.Error);
    if (strict.Pixels != Pixels)
        Fault("strict decoder", shape + ": other pixels");
    const GifCheck::TDecoded giflib = GifCheck::DecodeWithGiflib(file);
    if (!giflib.Error.empty())
        Fault("giflib", shape + ": " + giflib.Error);
    if (giflib.Width != Width || giflib.Height != height || giflib.Pixels != Pixels)
        Fault("giflib", shape + ": other size or pixels");
    static std::vector<std::uint8_t> theirs;
    if (GiflibEncoder::Encode(Width, height, Pixels.data(), palette, theirs) != 0)
        Fault("giflib's encoder", shape);
    if (theirs != file) {
        const auto differ = std::mismatch(file.begin(), file.end(), theirs.begin(), theirs.end());
        Fault("bytes differ from giflib's encoder",
              shape + " at byte " + std::to_string(differ.first - file.begin()) + " of " +
                  std::to_string(file.size()) + " and " + std::to_string(theirs.size()));
    }
    return 0;
}
