// The GIF writer on index images in memory: the exact bytes of the smallest file, the
// header and palette fields, round trips through giflib and Pillow, the code stream at
// width changes and clears, the sub-block chain, the rectangle's sides, and byte equality
// with the plain transcription of the algorithm on many kinds of images.
#include "GifDecoders.h"
#include "GifReference.h"
#include "IndexImages.h"

#include "gif/GIF.h"
#include "platform/RunTime.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace IndexImages;
using GifCheck::TBytes;

namespace {

// Draws the whole image through the writer. The corners are inclusive, so an image of width 300 is
// asked for as columns 0 to 299. withRows chooses whether the job offers a row source or leaves
// the writer to fetch pixel by pixel. UseImage keeps a pointer, so image has to live until the
// call returns.
TBytes Encode(const TImage& image, bool withRows = true)
{
    UseImage(image, 0, 0, withRows);
    return GIF::WriteGifRectToMemory(Job(), 0, 0, image.Width - 1, image.Height - 1);
}

// Writes the same image with the plain algorithm, reading the pixels directly and not through
// UseImage. A caller that passes events also gets the pixel counts at which the codes widened and
// the table was cleared; GifLastPixel cuts its images at those counts.
TBytes Reference(const TImage& image, GifReference::TEvents* events = nullptr)
{
    return GifReference::Write(
        image.Width, image.Height, [&](int x, int y) { return image.At(x, y); }, TestPalette(),
        events);
}

// Flattens the table to red, green, blue per entry, the order in the file and in both decoders'
// palettes, so the three can be compared byte for byte.
std::vector<std::uint8_t> PaletteBytes(const GIF::TGifPalette& palette)
{
    std::vector<std::uint8_t> bytes;
    for (const GIF::TGifColor& c : palette)
        bytes.insert(bytes.end(), {c.Red, c.Green, c.Blue});
    return bytes;
}

// giflib and Pillow both decode file to image's exact pixels and the test palette.
void ExpectDecodersAgree(const TBytes& file, const TImage& image)
{
    // A layout error is only noted, so the decoders still get their say. A decoder error ends this
    // helper, since the fields after it would mean nothing; the calling test itself runs on.
    const GifCheck::TLayout layout = GifCheck::ReadLayout(file);
    EXPECT_EQ(layout.Error, "");

    const GifCheck::TDecoded gif = GifCheck::DecodeWithGiflib(file);
    ASSERT_EQ(gif.Error, "");
    EXPECT_EQ(gif.ImageCount, 1);
    EXPECT_EQ(gif.ScreenWidth, image.Width);
    EXPECT_EQ(gif.ScreenHeight, image.Height);
    EXPECT_EQ(gif.Width, image.Width);
    EXPECT_EQ(gif.Height, image.Height);
    EXPECT_FALSE(gif.Interlaced);
    EXPECT_FALSE(gif.LocalColorMap);
    EXPECT_EQ(FirstDifference(PaletteBytes(TestPalette()), gif.Palette), "") << "giflib palette";
    EXPECT_EQ(FirstDifference(image.Pixels, gif.Pixels), "") << "giflib pixels";

    // giflib decodes from memory, but Pillow is given a path, so the bytes go through a scratch
    // folder first.
    GifCheck::ScratchDir dir;
    const auto path = dir.Path() / "bild.gif";
    GifCheck::WriteFile(path, file);
    const GifCheck::TPillowDecoded pil = GifCheck::DecodeWithPillow(path);
    ASSERT_EQ(pil.Error, "");
    EXPECT_EQ(pil.Format, "GIF");
    EXPECT_EQ(pil.Mode, "P");
    EXPECT_EQ(pil.Frames, 1);
    EXPECT_EQ(pil.Width, image.Width);
    EXPECT_EQ(pil.Height, image.Height);
    EXPECT_EQ(FirstDifference(PaletteBytes(TestPalette()), pil.Palette), "") << "Pillow palette";
    EXPECT_EQ(FirstDifference(image.Pixels, pil.Pixels), "") << "Pillow pixels";
}

// A row of random pixels whose code stream is exactly dataBytes long.
TImage ImageWithDataBytes(std::size_t dataBytes)
{
    // Encodes longer and longer prefixes of one random row until the stream has the wanted length.
    // One more pixel can add a code of 9 bits or more and so two bytes at once, which may step
    // over the length; then the next seed is tried.
    for (unsigned seed = 1; seed < 50; ++seed) {
        const TImage pool = Random(4 * static_cast<int>(dataBytes) + 16, 1, 256, seed);
        for (long n = 1; n <= pool.Width; ++n) {
            const TImage candidate = FirstPixels(pool, n);
            const std::size_t size = GifCheck::ReadLayout(Encode(candidate)).Data.size();
            if (size == dataBytes)
                return candidate;
            if (size > dataBytes)
                break;
        }
    }
    // No seed hit the length. The image comes back empty, which GifSubBlocks detects by its width.
    return {};
}

// Puts the test palette in place before each test. The parameterized fixtures below derive from
// this one, so they get the same set-up without repeating it.
class GifWriter : public testing::Test {
protected:
    void SetUp() override { UseTestPalette(); }
};

} // namespace

TEST_F(GifWriter, OneByOneImageOfIndexFiveIsTheDocumentedFile)
{
    const TBytes file = Encode(Uniform(1, 1, 5));
    // 13 bytes of header, 768 of palette, 10 of image descriptor, 1 for the code size, 1 + 4 for
    // the sub-block, 1 terminator and 1 trailer make 799.
    ASSERT_EQ(file.size(), 799u);
    // Codes 256, 5, 257 at 9 bits each pack into 0x00 0x0B 0x04 0x04: one sub-block of 4,
    // the block terminator and the trailer.
    const TBytes tail(file.end() - 8, file.end());
    // The first 0x08 is the code size and the 0x04 after it the block length. The codes fill from
    // the low bit up: 256 + (5 << 9) + (257 << 18) = 0x04040B00, stored lowest byte first. The 27
    // bits need four bytes, and the unused top bits stay zero.
    EXPECT_EQ(tail, (TBytes{0x08, 0x04, 0x00, 0x0B, 0x04, 0x04, 0x00, 0x3B}));
    const auto codes = GifCheck::ReadCodes(GifCheck::ReadLayout(file).Data);
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(codes[0].Code, 256);
    EXPECT_EQ(codes[1].Code, 5);
    EXPECT_EQ(codes[2].Code, 257);
    ExpectDecodersAgree(file, Uniform(1, 1, 5));
}

TEST_F(GifWriter, HeaderDescriptorAndPaletteFollowTheLayout)
{
    // A width of 300 is 0x012C, which needs both bytes of its word, so swapped bytes would show.
    // The height 200 fits in the low byte and leaves 0x00 above it.
    const TBytes file = Encode(Gradient(300, 200));
    // Offsets and values from the file layout of the GIF87a format (little-endian words).
    const TBytes header{'G', 'I', 'F', '8', '7', 'a', 0x2C, 0x01, 0xC8, 0x00, 0xF7, 0x00, 0x00};
    EXPECT_EQ(TBytes(file.begin(), file.begin() + 13), header);
    EXPECT_EQ(TBytes(file.begin() + 13, file.begin() + 781), PaletteBytes(TestPalette()));
    // Ten descriptor bytes and, as the eleventh, the code size 8 that opens the image data. The
    // rectangle starts at 0, 0 and the flags byte is 0: no local table and no interlacing.
    const TBytes descriptor{0x2C, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x01, 0xC8, 0x00, 0x00, 0x08};
    EXPECT_EQ(TBytes(file.begin() + 781, file.begin() + 792), descriptor);
}

TEST_F(GifWriter, DefaultPaletteRepeatsTheSixteenStandardColors)
{
    const TImage image = Uniform(2, 2, 0);  // UseImage keeps a pointer: not a temporary
    UseImage(image);
    GIF::TGifJob job = Job();
    // Without a table in the job the writer falls back on its own colors, so this file must not
    // show the test palette.
    job.Palette = nullptr;
    const TBytes file = GIF::WriteGifRectToMemory(job, 0, 0, 1, 1);
    // The sixteen standard colors (6-bit intensities) times 4.
    const std::array<std::array<int, 3>, 16> standard{{
        {0, 0, 0},       {0, 0, 160},     {0, 160, 0},     {0, 160, 160},
        {160, 28, 28},   {160, 0, 160},   {160, 120, 0},   {196, 196, 196},
        {104, 104, 104}, {0, 0, 252},     {36, 252, 36},   {0, 252, 252},
        {252, 40, 40},   {176, 0, 252},   {252, 252, 72},  {252, 252, 252},
    }};
    // The palette starts at byte 13 with three bytes per entry. Entry 17, for example, lies at
    // byte 64 and must repeat entry 1, which is {0, 0, 160}.
    for (int i = 0; i < 256; ++i)
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(file[13 + 3 * i + k], standard[i % 16][k]) << "entry " << i << " channel " << k;
}

TEST_F(GifWriter, GifPixelSourceIsCalledOncePerPixelInOrder)
{
    // Static, so that the lambda below can record without a capture; cleared because a static
    // keeps its contents if the test is repeated in the same process.
    static std::vector<std::pair<int, int>> calls;
    calls.clear();
    GIF::TGifJob job = Job();
    // With the row source gone, the writer has to ask for single pixels. The rectangle holds 7 by
    // 5 pixels and starts left of zero, so 35 calls are expected, row by row from the top.
    job.RowSource = nullptr;
    job.PixelSource = [](int x, int y) -> std::uint8_t {
        calls.emplace_back(x, y);
        return static_cast<std::uint8_t>(x * 3 + y);
    };
    GIF::WriteGifRectToMemory(job, -3, 10, 3, 14);
    std::vector<std::pair<int, int>> expected;
    for (int y = 10; y <= 14; ++y)
        for (int x = -3; x <= 3; ++x)
            expected.emplace_back(x, y);
    EXPECT_EQ(calls, expected);
}

TEST_F(GifWriter, RowAndPixelSourcesGiveTheSameFileAtAnyPosition)
{
    const TImage image = Runs(97, 41, 30, 7);
    UseImage(image, -50, 2000, false);
    // The image is 97 by 41, so from -50, 2000 it ends at 46, 2040. The reference knows nothing of
    // this position, and equal bytes show that the place of the rectangle leaves no trace in the
    // file.
    const TBytes byPixel = GIF::WriteGifRectToMemory(Job(), -50, 2000, 46, 2040);
    UseImage(image, -50, 2000, true);
    const TBytes byRow = GIF::WriteGifRectToMemory(Job(), -50, 2000, 46, 2040);
    EXPECT_EQ(FirstDifference(byPixel, byRow), "");
    EXPECT_EQ(FirstDifference(Reference(image), byRow), "");
}

// A pixel source that still changes the table while it is read (a snapshot handing out spare
// entries as it meets new colors): the file holds the table as it is once every pixel is
// read, and otherwise the same bytes, into memory and into a file alike.
TEST_F(GifWriter, TableCompletedByThePixelSourceIsTheOneWritten)
{
    static const TImage image = Runs(300, 200, 40, 3);
    static GIF::TGifPalette palette;
    // Set anew because the table is static and the row source alters it. The run into memory must
    // begin with entries that are not yet final, or a table written too early would go unnoticed.
    palette = TestPalette();
    GIF::TGifJob job;
    job.RowSource = [](int x, int y, int count, std::uint8_t* row) {
        for (int c = 0; c < count; ++c)
            row[c] = image.At(x + c, y);
        // Each row changes the entry of its own number. The 200 rows stay within the 256 entries,
        // and writing a row twice gives the same entry, so the second run ends with the same table
        // as the first.
        palette[y] = {static_cast<std::uint8_t>(y), 1, 2};
    };
    job.Palette = &palette;
    job.PaletteFromPixels = true;
    const TBytes inMemory = GIF::WriteGifRectToMemory(job, 0, 0, image.Width - 1, image.Height - 1);
    GifCheck::ScratchDir dir;
    const auto path = dir.Path() / "bild.gif";
    GIF::WriteGifRect(path.string(), job, 0, 0, image.Width - 1, image.Height - 1);
    // Entry 199 is set by the last row, so this shows that the whole image was read. The reference
    // below then uses the table in its final state.
    EXPECT_EQ(palette[199].Red, 199);
    EXPECT_EQ(FirstDifference(GifReference::Write(
                                  image.Width, image.Height,
                                  [&](int x, int y) { return image.At(x, y); }, palette),
                              inMemory),
              "");
    EXPECT_EQ(FirstDifference(inMemory, GifCheck::ReadFile(path)), "");
}

// --- round trips through decoders we did not write ---

struct TRoundTrip {
    const char* Name;
    // A function and not an image, so the picture is built when its test runs and not when the
    // cases are registered. ImageWithDataBytes needs this: it calls the writer, which should find
    // the palette that SetUp installs.
    std::function<TImage()> Make;
};

// googletest finds this function by argument-dependent lookup; without it a failing case would be
// shown as the raw bytes of the struct.
void PrintTo(const TRoundTrip& c, std::ostream* os) { *os << c.Name; }

class GifRoundTrip : public GifWriter, public testing::WithParamInterface<TRoundTrip> {};

TEST_P(GifRoundTrip, GiflibAndPillowGiveBackEveryPixel)
{
    const TImage image = GetParam().Make();
    ExpectDecodersAgree(Encode(image), image);
}

// The function at the end turns Name into the test's name, so names must be unique within the
// suite and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Images, GifRoundTrip,
    testing::Values(
        TRoundTrip{"OneIndex1280x1024", [] { return Uniform(1280, 1024, 9); }},
        TRoundTrip{"Random1280x1024", [] { return Random(1280, 1024, 256, 1); }},
        TRoundTrip{"Runs640x480", [] { return Runs(640, 480, 200, 3); }},
        TRoundTrip{"Sparse1920x1080", [] { return Sparse(1920, 1080, 4); }},
        TRoundTrip{"Screen3840x2160", [] { return Gradient(3840, 2160); }},
        TRoundTrip{"Column1x3000", [] { return Random(1, 3000, 4, 5); }},
        TRoundTrip{"Exactly255DataBytes", [] { return ImageWithDataBytes(255); }}),
    [](const testing::TestParamInfo<TRoundTrip>& info) { return info.param.Name; });

// --- the code stream ---

TEST_F(GifWriter, OneIndexImageGrowsItsStringsWithoutAClear)
{
    const TBytes file = Encode(Uniform(1280, 1024, 9));
    const GifCheck::TLayout layout = GifCheck::ReadLayout(file);
    // Strings of 1, 2, 3 ... pixels: about 1619 codes for 1310720 pixels, about 2 kB.
    EXPECT_GT(layout.Data.size(), 1900u);
    // The strings grow by one pixel each, and 1619 * 1620 / 2 = 1311390 is the first such sum to
    // cover the image. Roughly 255 codes take 9 bits, 512 take 10 and the rest 11, which comes to
    // about 2100 bytes. The table ends near code 1876, far from 4095, so no clear is due.
    EXPECT_LT(layout.Data.size(), 2300u);
    const auto codes = GifCheck::ReadCodes(layout.Data);
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes.front().Code, 256);
    // Starts at 1 because the stream opens with a clear code of its own, checked just above.
    for (std::size_t i = 1; i < codes.size(); ++i)
        ASSERT_NE(codes[i].Code, 256) << "clear code at position " << i;
    EXPECT_EQ(codes.back().Code, 257);
}

TEST_F(GifWriter, ClearFollowsRightAfterCode4095IsGivenAway)
{
    const TBytes file = Encode(Random(1280, 1024, 256, 1));
    const auto codes = GifCheck::ReadCodes(GifCheck::ReadLayout(file).Data);
    std::vector<std::size_t> clears;
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i].Code == 256)
            clears.push_back(i);
    // Makes sure the loop below has many stretches to check. It also keeps the test from passing
    // on a stream without clears, where the loop would not run at all.
    ASSERT_GT(clears.size(), 100u);
    for (std::size_t k = 0; k + 1 < clears.size(); ++k) {
        // Codes 258 .. 4095 are given away one per code written: 3838 codes, then the clear.
        ASSERT_EQ(clears[k + 1] - clears[k] - 1, 3838u) << "between clears " << k << " and " << k + 1;
        // The clear itself still goes out at the full 12 bits; the width falls back to 9 only for
        // the code after it. That code exists even after the last clear, since the pending string
        // and the end code are still to come.
        ASSERT_EQ(codes[clears[k + 1]].Width, 12);
        // After a clear the match goes on from the last pixel: a single pixel at 9 bits.
        ASSERT_EQ(codes[clears[k + 1] + 1].Width, 9);
        ASSERT_LT(codes[clears[k + 1] + 1].Code, 256);
    }
}

struct TLastPixel {
    const char* Name;
    int NewWidth;  // the width that the last pixel's step gives; 0 for a clear
};

void PrintTo(const TLastPixel& c, std::ostream* os) { *os << c.Name; }

class GifLastPixel : public GifWriter, public testing::WithParamInterface<TLastPixel> {};

// The image ends with the pixel whose step widened the codes (or cleared the table): the
// last string and the end code go out at the new width, and every pixel decodes.
TEST_P(GifLastPixel, EndsAtTheNewWidthAndDecodesEveryPixel)
{
    // Long enough for the table to fill once: random pixels rarely match, so the 3838 free codes
    // are used up after some four thousand pixels.
    const TImage pool = Random(20000, 1, 256, 11);
    GifReference::TEvents events;
    Reference(pool, &events);
    ASSERT_GE(events.WidthChanges.size(), 3u);
    ASSERT_FALSE(events.Clears.empty());
    const int newWidth = GetParam().NewWidth;
    // WidthChanges holds the steps to 10, 11 and 12 bits at positions 0, 1 and 2, hence the 10
    // subtracted. The value is a count of pixels. The encoder reads from left to right, so an
    // image cut there goes through the same steps as the whole row.
    const long count = newWidth == 0 ? events.Clears[0] : events.WidthChanges[newWidth - 10];
    const TImage image = FirstPixels(pool, count);

    const TBytes file = Encode(image);
    EXPECT_EQ(FirstDifference(Reference(image), file), "");
    const auto codes = GifCheck::ReadCodes(GifCheck::ReadLayout(file).Data);
    ASSERT_GE(codes.size(), 3u);
    // The end code is last, so the final string stands one before it. The step that widened or
    // cleared also began a new match with the current pixel, and no further pixel lengthens it.
    const GifCheck::TCode last = codes[codes.size() - 2];
    EXPECT_EQ(last.Code, image.Pixels.back()) << "the last string is the last pixel alone";
    EXPECT_EQ(last.Width, newWidth == 0 ? 9 : newWidth);
    EXPECT_EQ(codes.back().Code, 257);
    // The stream then ends with the clear at 12 bits, the last pixel at 9 and the end code.
    if (newWidth == 0) {
        EXPECT_EQ(codes[codes.size() - 3].Code, 256);
        EXPECT_EQ(codes[codes.size() - 3].Width, 12);
    }
    ExpectDecodersAgree(file, image);
}

INSTANTIATE_TEST_SUITE_P(Steps, GifLastPixel,
                         testing::Values(TLastPixel{"WidensTo10", 10}, TLastPixel{"WidensTo11", 11},
                                         TLastPixel{"WidensTo12", 12}, TLastPixel{"Clears", 0}),
                         [](const testing::TestParamInfo<TLastPixel>& info) { return info.param.Name; });

struct TBlocks {
    std::size_t DataBytes;
    // The lengths in file order. They add up to DataBytes, and the zero that closes the chain is
    // not among them.
    std::vector<int> BlockSizes;
};

void PrintTo(const TBlocks& c, std::ostream* os) { *os << c.DataBytes << " data bytes"; }

class GifSubBlocks : public GifWriter, public testing::WithParamInterface<TBlocks> {};

// A block's length is one byte, so 255 is the most it can hold. Data that fills the last block
// exactly must not bring on another one: an empty block has length zero, which is the terminator
// itself.
TEST_P(GifSubBlocks, EveryBlockButTheLastIsFull)
{
    const TImage image = ImageWithDataBytes(GetParam().DataBytes);
    ASSERT_GT(image.Width, 0) << "no row found with " << GetParam().DataBytes << " data bytes";
    const TBytes file = Encode(image);
    const GifCheck::TLayout layout = GifCheck::ReadLayout(file);
    EXPECT_EQ(layout.Error, "");
    EXPECT_EQ(layout.BlockSizes, GetParam().BlockSizes);
    const GifCheck::TDecoded gif = GifCheck::DecodeWithGiflib(file);
    ASSERT_EQ(gif.Error, "");
    EXPECT_EQ(FirstDifference(image.Pixels, gif.Pixels), "");
}

// The lengths sit on both sides of one and two full blocks. 4 is the smallest stream there is:
// clear, one pixel and end code.
INSTANTIATE_TEST_SUITE_P(Sizes, GifSubBlocks,
                         testing::Values(TBlocks{4, {4}}, TBlocks{254, {254}}, TBlocks{255, {255}},
                                         TBlocks{256, {255, 1}}, TBlocks{510, {255, 255}},
                                         TBlocks{511, {255, 255, 1}}));

// --- the rectangle ---

TEST_F(GifWriter, SidesAreCutOnlyAtTheFormatLimit)
{
    // Static so that the row source can reach them without a capture, and reset because they
    // outlive the test.
    static int widest = 0, lowest = 0, rows = 0;
    widest = lowest = rows = 0;
    GIF::TGifJob job = Job();
    job.RowSource = [](int x, int y, int count, std::uint8_t* row) {
        widest = std::max(widest, x + count);
        lowest = std::max(lowest, y);
        ++rows;
        for (int c = 0; c < count; ++c)
            row[c] = static_cast<std::uint8_t>((x + c) / 256);
    };
    // Asks for 70000 columns. The sides are stored in 16-bit words, so 65535 is the widest a file
    // can state, and the source must not be asked for more either.
    const TBytes wide = GIF::WriteGifRectToMemory(job, 0, 0, 69999, 1);
    EXPECT_EQ(widest, 65535);
    EXPECT_EQ(rows, 2);
    const GifCheck::TDecoded gif = GifCheck::DecodeWithGiflib(wide);
    ASSERT_EQ(gif.Error, "");
    EXPECT_EQ(gif.ScreenWidth, 65535);
    EXPECT_EQ(gif.Width, 65535);
    EXPECT_EQ(gif.Height, 2);
    EXPECT_EQ(gif.Pixels.back(), 255);

    rows = 0;
    // One column of 79991 rows, cut to 65535. Starting at row 10, the last row asked for is 65544;
    // the cut takes rows off the bottom and leaves the start alone.
    const TBytes tall = GIF::WriteGifRectToMemory(job, 5, 10, 5, 80000);
    EXPECT_EQ(rows, 65535);
    EXPECT_EQ(lowest, 10 + 65534);
    const GifCheck::TDecoded high = GifCheck::DecodeWithGiflib(tall);
    ASSERT_EQ(high.Error, "");
    EXPECT_EQ(high.ScreenHeight, 65535);
    EXPECT_EQ(high.Height, 65535);
}

TEST_F(GifWriter, CornersAtTheEndsOfTheIntegerRangeDoNotOverflow)
{
    static int firstX = 0, lastX = 0;
    GIF::TGifJob job = Job();
    job.RowSource = [](int x, int, int count, std::uint8_t* row) {
        firstX = x;
        // The brackets matter: at the right end of the range x + count would be INT_MAX + 1, while
        // x + (count - 1) is still INT_MAX.
        lastX = x + (count - 1);
        std::fill(row, row + count, std::uint8_t{1});
    };
    GIF::WriteGifRectToMemory(job, INT_MAX - 9, 0, INT_MAX, 0);
    EXPECT_EQ(firstX, INT_MAX - 9);
    EXPECT_EQ(lastX, INT_MAX);
    // The rectangle spans 2^32 columns, more than an int can count. The width has to be worked out
    // in a wider type and cut before it is used.
    const TBytes whole = GIF::WriteGifRectToMemory(job, INT_MIN, INT_MIN, INT_MAX, INT_MIN);
    EXPECT_EQ(firstX, INT_MIN);
    EXPECT_EQ(lastX, INT_MIN + 65534);
    EXPECT_EQ(GifCheck::DecodeWithGiflib(whole).Width, 65535);
}

TEST_F(GifWriter, EmptyRectangleIsAnErrorInMemoryToo)
{
    const TImage image = Uniform(4, 4, 0);  // UseImage keeps a pointer: not a temporary
    UseImage(image);
    // The first two miss by one: from 5 to 4 gives a side of zero. In the third, INT_MIN - INT_MAX
    // + 1 would wrap to 2 in 32 bits and pass for a proper width.
    for (const auto& [x1, y1, x2, y2] : std::vector<std::array<int, 4>>{
             {5, 0, 4, 0}, {0, 5, 3, 4}, {INT_MAX, 0, INT_MIN, 0}})
        EXPECT_THROW(GIF::WriteGifRectToMemory(Job(), x1, y1, x2, y2), RunTime::EInOutError)
            << x1 << ", " << y1 << ", " << x2 << ", " << y2;
}

// --- the same bytes as the plain transcription ---

class GifMatchesReference : public GifWriter, public testing::WithParamInterface<TRoundTrip> {};

// Both ways of fetching pixels are held against the reference and not just against each other, so
// a mistake they share shows as well.
TEST_P(GifMatchesReference, SameBytesByRowAndByPixel)
{
    const TImage image = GetParam().Make();
    const TBytes expected = Reference(image);
    EXPECT_EQ(FirstDifference(expected, Encode(image, true)), "") << "row source";
    EXPECT_EQ(FirstDifference(expected, Encode(image, false)), "") << "pixel source";
}

// The cases vary what drives the encoder: one index for the longest strings, random pixels for
// frequent clears, rows of 3 or 37 pixels whose strings run on across row ends, the widest row
// allowed, and streams that end on a full block.
INSTANTIATE_TEST_SUITE_P(
    Images, GifMatchesReference,
    testing::Values(
        TRoundTrip{"OnePixel", [] { return Uniform(1, 1, 200); }},
        TRoundTrip{"OneIndex1280x1024", [] { return Uniform(1280, 1024, 0); }},
        TRoundTrip{"OneIndexTallColumn", [] { return Uniform(1, 20000, 255); }},
        TRoundTrip{"Random256Colors", [] { return Random(1280, 1024, 256, 2); }},
        TRoundTrip{"Random2Colors", [] { return Random(640, 480, 2, 3); }},
        TRoundTrip{"Random16Colors", [] { return Random(1021, 37, 16, 4); }},
        TRoundTrip{"ShortRuns", [] { return Runs(800, 600, 8, 5); }},
        TRoundTrip{"LongRuns", [] { return Runs(1920, 1080, 3000, 6); }},
        TRoundTrip{"Gradient", [] { return Gradient(1366, 768); }},
        TRoundTrip{"SparseLikeAnOrbitPicture", [] { return Sparse(1920, 1080, 9); }},
        TRoundTrip{"SparseNarrowRows", [] { return Sparse(37, 20000, 10); }},
        TRoundTrip{"WidestRow", [] { return Runs(65535, 3, 500, 7); }},
        TRoundTrip{"Exactly255DataBytes", [] { return ImageWithDataBytes(255); }},
        TRoundTrip{"Exactly510DataBytes", [] { return ImageWithDataBytes(510); }},
        TRoundTrip{"NarrowRowsAcrossClears", [] { return Random(3, 9000, 256, 8); }}),
    [](const testing::TestParamInfo<TRoundTrip>& info) { return info.param.Name; });
