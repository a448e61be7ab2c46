// The code stream judged by a strict decoder and by giflib's encoder: on many generated
// images, and on images chosen so that their last string's code is the last one of its
// width, where a decoder reads the end code one bit wider (at 512, 1024 and 2048), the
// stream conforms, gives back every pixel, and is byte for byte the file giflib writes.
#include "GifDecoders.h"
#include "GifReference.h"
#include "GiflibEncoder.h"
#include "IndexImages.h"
#include "StrictLzw.h"

#include "gif/GIF.h"

#include <gtest/gtest.h>

#include <random>

using namespace IndexImages;
using GifCheck::TBytes;

namespace {

TBytes Encode(const TImage& image)
{
    UseImage(image);
    return GIF::WriteGifRectToMemory(Job(), 0, 0, image.Width - 1, image.Height - 1);
}

TBytes Giflib(const TImage& image)
{
    TBytes file;
    EXPECT_EQ(GiflibEncoder::Encode(image.Width, image.Height, image.Pixels.data(),
                                    TestPalette(), file), 0);
    return file;
}

StrictLzw::TDecoded Strict(const TBytes& file, const TImage& image)
{
    return StrictLzw::Decode(GifCheck::ReadLayout(file).Data, image.Pixels.size());
}

// Ours conforms, decodes strictly to every pixel, and equals giflib's file.
void ExpectConformsLikeGiflib(const TImage& image, const std::string& what)
{
    const TBytes file = Encode(image);
    const StrictLzw::TDecoded decoded = Strict(file, image);
    ASSERT_EQ(decoded.Error, "") << what;
    ASSERT_EQ(FirstDifference(image.Pixels, decoded.Pixels), "") << what;
    ASSERT_EQ(FirstDifference(Giflib(image), file), "") << what << ": giflib's bytes";
}

// The image of the first count pixels of pool, in rows as wide as possible up to 400.
TImage Cut(const TImage& pool, long count)
{
    TImage image = FirstPixels(pool, count);
    for (int width = 400; width > 1; --width)
        if (count % width == 0) {
            image.Width = width;
            image.Height = static_cast<int>(count / width);
            break;
        }
    return image;
}

// Pixel counts at which the last string's code is the last of its width (the decoder's next
// free code reaches 512, 1024, 2048 on reading it): the first and the last such count, for
// each width in the order met, across clears.
struct TWidthEnd {
    int Width;          // the width the end code is read at
    long First, Last;   // pixel counts
};

std::vector<TWidthEnd> WidthEnds(const TImage& pool)
{
    GifReference::TEvents events;
    GifReference::Write(pool.Width, pool.Height, [&](int x, int y) { return pool.At(x, y); },
                        TestPalette(), &events);
    std::vector<TWidthEnd> ends;
    for (std::size_t k = 0; k < events.WidthFull.size() && k < events.WidthChanges.size(); ++k)
        ends.push_back({10 + static_cast<int>(k % 3), events.WidthFull[k], events.WidthChanges[k] - 1});
    return ends;
}

class GifConformance : public testing::Test {
protected:
    void SetUp() override { UseTestPalette(); }
};

struct TPool {
    const char* Name;
    TImage Pixels;
};

} // namespace

TEST_F(GifConformance, EndCodeAtTheWidthTheDecoderReachesOnTheLastString)
{
    const std::vector<TPool> pools{
        {"noise", Random(20000, 1, 256, 11)},
        {"four colors", Random(60000, 1, 4, 12)},
        {"runs", Runs(200000, 1, 40, 13)},
        {"orbit-like", Sparse(1000, 400, 14)},
        {"one index", Uniform(1700000, 1, 7)},
    };
    for (const TPool& pool : pools) {
        std::vector<TWidthEnd> ends = WidthEnds(pool.Pixels);
        ASSERT_GE(ends.size(), 3u) << pool.Name << " reaches all three widths";
        ends.resize(3);
        for (const TWidthEnd& end : ends)
            for (const long count : {end.First, end.Last}) {
                const TImage image = Cut(pool.Pixels, count);
                const std::string what = std::string(pool.Name) + ", " + std::to_string(count) +
                                         " pixels as " + std::to_string(image.Width) + " x " +
                                         std::to_string(image.Height);
                ExpectConformsLikeGiflib(image, what);
                EXPECT_EQ(Strict(Encode(image), image).EndCodeWidth, end.Width) << what;
            }
    }
}

// The codes of a stream packed again, the end code one bit narrower than written.
TBytes WithNarrowEndCode(const TBytes& data)
{
    const auto codes = GifCheck::ReadCodes(data);
    TBytes narrow;
    std::size_t bit = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int bits = codes[i].Width - (i + 1 == codes.size() ? 1 : 0);
        for (int b = 0; b < bits; ++b, ++bit) {
            if (bit % 8 == 0)
                narrow.push_back(0);
            narrow.back() |= static_cast<std::uint8_t>((codes[i].Code >> b & 1) << (bit % 8));
        }
    }
    return narrow;
}

// Where the end code, written one bit too narrow, would end on a byte boundary, a strict
// decoder finds no end code at all. From a clear on, the bit at which the end code ends
// depends only on the codes given away, and each full table moves it by 7 bits: so within
// eight clears of a noise image each width has such an ending. The strict decoder refuses
// the narrow stream there, and ours is giflib's file.
TEST_F(GifConformance, EndCodeOneBitIntoTheLastByte)
{
    const TImage pool = Random(50000, 1, 256, 11);
    const std::vector<TWidthEnd> ends = WidthEnds(pool);
    ASSERT_GE(ends.size(), 24u) << "eight full tables";
    for (int width = 10; width <= 12; ++width) {
        int found = 0;
        for (const TWidthEnd& end : ends) {
            if (end.Width != width)
                continue;
            const TImage image = Cut(pool, end.Last);
            const TBytes file = Encode(image);
            if (Strict(file, image).BitsRead % 8 != 1)
                continue;
            ++found;
            ExpectConformsLikeGiflib(image, std::to_string(end.Last) + " pixels");
            const StrictLzw::TDecoded narrow =
                StrictLzw::Decode(WithNarrowEndCode(GifCheck::ReadLayout(file).Data), image.Pixels.size());
            EXPECT_NE(narrow.Error.find("ends before the end code"), std::string::npos)
                << width << ": " << narrow.Error;
        }
        EXPECT_GE(found, 1) << "no such ending for width " << width;
    }
}

TEST_F(GifConformance, ManyGeneratedImagesConformAndMatchGiflib)
{
    std::mt19937 random(2024);
    for (int n = 0; n < 600; ++n) {
        const int width = 1 + static_cast<int>(random() % 300);
        const int height = 1 + static_cast<int>(random() % 300);
        const unsigned seed = random();
        TImage image;
        switch (n % 4) {
        case 0: image = Random(width, height, 1 + static_cast<int>(seed % 256), seed); break;
        case 1: image = Runs(width, height, 1 + static_cast<int>(seed % 60), seed); break;
        case 2: image = Sparse(width, height, seed); break;
        default: image = Gradient(width, height); break;
        }
        const std::string what = "image " + std::to_string(n) + ", " + std::to_string(width) +
                                 " x " + std::to_string(height);
        ExpectConformsLikeGiflib(image, what);
    }
}
