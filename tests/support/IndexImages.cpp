// Generators and sources of IndexImages.h.
#include "IndexImages.h"

#include <algorithm>
#include <random>

namespace IndexImages {
namespace {

// The sources are plain functions without a context argument, so the image and its position reach
// them through these variables. Source is borrowed and null until UseImage.
const TImage* Source = nullptr;
int SourceLeft = 0, SourceTop = 0;
bool SourceRows = true;
// Job hands out its address, so a later UseTestPalette also shows in jobs made before.
GIF::TGifPalette Palette{};

// Turns screen coordinates into image ones: with SourceLeft 100, x = 103 reads column 3. There is
// no range check, so the writer must stay within the image.
std::uint8_t SourcePixel(int x, int y)
{
    return Source->At(x - SourceLeft, y - SourceTop);
}

void SourceRow(int x, int y, int count, std::uint8_t* row)
{
    for (int c = 0; c < count; ++c)
        row[c] = Source->At(x - SourceLeft + c, y - SourceTop);
}

TImage Blank(int width, int height)
{
    TImage image;
    image.Width = width;
    image.Height = height;
    image.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return image;
}

} // namespace

TImage Uniform(int width, int height, std::uint8_t index)
{
    TImage image = Blank(width, height);
    std::fill(image.Pixels.begin(), image.Pixels.end(), index);
    return image;
}

// Takes the raw mt19937 output modulo colors, not a standard distribution, whose results differ
// between libraries; a seed thus gives the same image everywhere. colors must be 1 to 256.
TImage Random(int width, int height, int colors, unsigned seed)
{
    TImage image = Blank(width, height);
    std::mt19937 random(seed);
    for (std::uint8_t& p : image.Pixels)
        p = static_cast<std::uint8_t>(random() % static_cast<unsigned>(colors));
    return image;
}

// Neighboring runs may draw the same index and merge into one longer than maxRun; the last is cut
// at the image's end.
TImage Runs(int width, int height, int maxRun, unsigned seed)
{
    TImage image = Blank(width, height);
    std::mt19937 random(seed);
    std::size_t at = 0;
    while (at < image.Pixels.size()) {
        const std::size_t run = 1 + random() % static_cast<unsigned>(maxRun);
        const auto index = static_cast<std::uint8_t>(random() % 256);
        for (std::size_t i = 0; i < run && at < image.Pixels.size(); ++i)
            image.Pixels[at++] = index;
    }
    return image;
}

TImage Sparse(int width, int height, unsigned seed)
{
    TImage image = Uniform(width, height, 15);
    std::mt19937 random(seed);
    // About one pixel in 300 is redrawn, sometimes with the ground's own 15.
    for (std::uint8_t& p : image.Pixels)
        if (random() % 300 == 0)
            p = static_cast<std::uint8_t>(random() % 16);
    // The lines get indices 1 to 12 and cover the dots and earlier lines.
    for (int line = 0; line < 12; ++line) {
        const int x0 = static_cast<int>(random() % static_cast<unsigned>(width));
        const int slope = static_cast<int>(random() % 9) - 4;
        const auto index = static_cast<std::uint8_t>(1 + line % 14);
        for (int y = 0; y < height; ++y) {
            // slope is in quarter columns per row, -4 to 4: slope 3 at row 10 shifts by 30 / 4 =
            // 7. Parts outside the image are skipped.
            const int x = x0 + slope * y / 4;
            if (x >= 0 && x < width)
                image.Pixels[static_cast<std::size_t>(y) * width + x] = index;
        }
    }
    return image;
}

// Pixel (20, 10) gets 2 + 3 = 5; an index holds for up to 7 columns and 3 rows.
TImage Gradient(int width, int height)
{
    TImage image = Blank(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Pixels[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>((x / 7 + y / 3) % 256);
    return image;
}

TImage Row(const std::vector<std::uint8_t>& pixels)
{
    TImage image;
    image.Width = static_cast<int>(pixels.size());
    image.Height = 1;
    image.Pixels = pixels;
    return image;
}

// count must not exceed the number of pixels in image.
TImage FirstPixels(const TImage& image, long count)
{
    return Row(std::vector<std::uint8_t>(image.Pixels.begin(), image.Pixels.begin() + count));
}

// Keeps only a pointer, so image must outlive the use of the job; a temporary would dangle.
void UseImage(const TImage& image, int left, int top, bool withRows)
{
    Source = &image;
    SourceLeft = left;
    SourceTop = top;
    SourceRows = withRows;
}

// Red equals the index, which alone makes the entries distinct. Entry 100 is 100, 155, 188, the
// blue being 700 mod 256.
GIF::TGifPalette TestPalette()
{
    GIF::TGifPalette palette;
    for (int i = 0; i < 256; ++i)
        palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                      static_cast<std::uint8_t>(i * 7)};
    return palette;
}

void UseTestPalette()
{
    Palette = TestPalette();
}

// Call UseImage first. The job refers to the shared state, so a later UseImage changes the pixels
// it delivers, but not whether it has a row source.
GIF::TGifJob Job()
{
    GIF::TGifJob job;
    job.PixelSource = SourcePixel;
    job.RowSource = SourceRows ? SourceRow : nullptr;
    job.Palette = &Palette;
    return job;
}

// Gives an empty string for equal vectors.
std::string FirstDifference(const std::vector<std::uint8_t>& expected,
                            const std::vector<std::uint8_t>& actual)
{
    const std::size_t common = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i < common; ++i)
        if (expected[i] != actual[i])
            return "first difference at byte " + std::to_string(i) + ": expected " +
                   std::to_string(expected[i]) + ", actual " + std::to_string(actual[i]) +
                   " (sizes " + std::to_string(expected.size()) + " and " +
                   std::to_string(actual.size()) + ")";
    // Reached when one vector is a prefix of the other, so only the sizes can tell them apart.
    if (expected.size() != actual.size())
        return "expected " + std::to_string(expected.size()) + " bytes, actual " +
               std::to_string(actual.size());
    return "";
}

} // namespace IndexImages
