// The screen snapshot on a drawn canvas after InitPalette: decoded by giflib and Pillow, the
// file gives back every canvas pixel's color; white is index 15, the lowest index wins,
// exclusive-or mixtures take spare entries in the order they are met and, once none is
// left, the nearest palette color; Palette and ColorTable stay unchanged.
#include "GifDecoders.h"
#include "GifReference.h"
#include "PlainLibrary.h"

#include "gif/GIF.h"
#include "graphics/Drawing.h"
#include "graphics/Palette.h"
#include "graphics/Snapshot.h"
#include "graphics/FensterGraf.h"
#include "platform/Canvas.h"
#include "platform/RunTime.h"
#include "platform/Win1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <climits>
#include <cstring>

using GifCheck::TBytes;
using Platform::TColor;
namespace fs = std::filesystem;

namespace {

// One snapshot as two separate decoders read it from the same file. Index and Color use the giflib
// reading alone, which is enough because Take reports any difference between the two. Pixels lie
// row by row without gaps: in a picture 101 wide, pixel (100, 60) is element 60 * 101 + 100 =
// 6160. Neither method checks its range.
struct TShot {
    GifCheck::TDecoded Gif;
    GifCheck::TPillowDecoded Pillow;
    int Index(int x, int y) const { return Gif.Pixels[static_cast<std::size_t>(y) * Gif.Width + x]; }
    // The color of the file's pixel (x, y) as a TColor ($00BBGGRR).
    TColor Color(int x, int y) const
    {
        // The palette is a flat row of bytes, three to an entry with red first, so entry 15 starts
        // at byte 45. Red goes to the lowest byte of the result, blue to the third.
        const std::size_t at = 3 * static_cast<std::size_t>(Index(x, y));
        return Gif.Palette[at] | Gif.Palette[at + 1] << 8 | Gif.Palette[at + 2] << 16;
    }
};

// The canvas, palette and pen are state shared by the whole program, so each test starts from a
// cleared 640 x 480 canvas with the palette set up. A test that needs another size calls Start
// again.
class Snapshot : public testing::Test {
protected:
    void SetUp() override { Start(640, 480); }

    void Start(int width, int height)
    {
        TestSupport::StartCanvas(width, height);
        KernGraf::InitPalette();
        KernGraf::ClearScreen();
    }

    // Saves the rectangle, decodes the file with both libraries and checks that they agree. Both
    // corners belong to the rectangle: x1 = 100 and x2 = 199 give 100 columns. Each call writes to
    // the same path, so a second snapshot in one test replaces the first file, while the TShot
    // already returned keeps its own data.
    TShot Take(int x1, int y1, int x2, int y2)
    {
        const fs::path path = dir_.Path() / "orbiskop01.gif";
        ModulGraf::SaveScreenGif(path.string(), x1, y1, x2, y2);
        TShot shot{GifCheck::DecodeWithGiflib(GifCheck::ReadFile(path)), GifCheck::DecodeWithPillow(path)};
        EXPECT_EQ(shot.Gif.Error, "");
        EXPECT_EQ(shot.Pillow.Error, "");
        EXPECT_EQ(shot.Pillow.Pixels, shot.Gif.Pixels) << "Pillow and giflib disagree";
        EXPECT_EQ(shot.Pillow.Palette, shot.Gif.Palette) << "Pillow and giflib disagree";
        return shot;
    }

    TShot TakeAll() { return Take(0, 0, Canvas().Image.Width - 1, Canvas().Image.Height - 1); }

    static Platform::TCanvas& Canvas() { return *FensterGraf::Canvas; }

    // Mixes a filled disc into what is already drawn. The pen goes back to copy mode at the end,
    // since the mode outlasts the call and later drawing in the test would otherwise be mixed too.
    static void XorDisc(int x, int y, int r, int index)
    {
        KernGraf::SetPenMode(Platform::pmXor);
        KernGraf::SetFillColor(255, index, index);
        KernGraf::DrawCircle(x, y, r, r);
        KernGraf::SetPenMode(Platform::pmCopy);
    }

    // Every pixel of the file shows the color of the canvas pixel at (x1, y1) + (x, y).
    static void ExpectShowsCanvas(const TShot& shot, int x1, int y1)
    {
        int wrong = 0;
        for (int y = 0; y < shot.Gif.Height; ++y)
            for (int x = 0; x < shot.Gif.Width; ++x) {
                // The expected color is read from the canvas after the snapshot, so the canvas
                // must not be drawn on between Take and this check. Positions off the canvas are
                // allowed and are expected to read white.
                const TColor expected = Platform::GetPixel(Canvas(), x1 + x, y1 + y);
                // The counter goes up only when the colors differ, because it stands on the right
                // of the &&. Five pixels are reported in detail; the check after the loops gives
                // the full number.
                if (shot.Color(x, y) != expected && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): expected color " << std::hex
                                  << expected << ", file shows " << shot.Color(x, y) << " (index "
                                  << std::dec << shot.Index(x, y) << ")";
            }
        EXPECT_EQ(wrong, 0);
    }

    // googletest builds a new fixture for each test, so each has a folder of its own. The tests
    // that expect no entries in it rely on that.
    GifCheck::ScratchDir dir_;
};

} // namespace

TEST_F(Snapshot, DrawnCanvasComesBackPixelForPixel)
{
    KernGraf::DrawLine(10, 10, 600, 400, KernGraf::Blue);
    KernGraf::DrawLine(10, 400, 600, 20, KernGraf::LightRed);
    KernGraf::SetFillColor(255, KernGraf::Green, KernGraf::Green);
    KernGraf::DrawCircle(100, 300, 40, 40);
    XorDisc(300, 200, 30, KernGraf::Yellow);  // over both lines: three mixtures
    // Plain auto makes copies here, not references; with references the checks after the snapshot
    // would compare the tables with themselves.
    const auto palette = KernGraf::Palette;
    const auto colorTable = KernGraf::ColorTable;
    const TColor mixture = Platform::GetPixel(Canvas(), 300, 200);
    // If an entry already held this color, the disc would get that entry's index, and the check
    // below for a spare entry would prove nothing.
    ASSERT_EQ(std::count(colorTable.begin(), colorTable.end(), mixture), 0)
        << "the disc's color must be one that no entry holds";

    const TShot shot = TakeAll();

    ASSERT_EQ(shot.Gif.Width, 640);
    ASSERT_EQ(shot.Gif.Height, 480);
    ExpectShowsCanvas(shot, 0, 0);
    EXPECT_EQ(shot.Index(5, 5), 15) << "the white background";
    EXPECT_EQ(shot.Index(100, 300), KernGraf::Green);
    EXPECT_GE(shot.Index(300, 200), 16) << "the exclusive-or disc takes a spare entry";
    EXPECT_EQ(shot.Color(300, 200), Platform::GetPixel(Canvas(), 300, 200));
    EXPECT_EQ(std::memcmp(KernGraf::Palette.data(), palette.data(), sizeof palette), 0)
        << "Palette changed";
    EXPECT_EQ(KernGraf::ColorTable, colorTable);
    // The file's table is the one the snapshot completed, and nothing of it stays with the
    // writer: a job without a table of its own gets the default table.
    const auto& table = ModulGraf::GifColors();
    // The sizeof of a reference is the size of the array it refers to, so the whole table is
    // compared.
    EXPECT_EQ(std::memcmp(shot.Gif.Palette.data(), table.data(), sizeof table), 0);
    GIF::TGifJob plain;
    plain.PixelSource = [](int, int) -> std::uint8_t { return 0; };
    const TBytes file = GIF::WriteGifRectToMemory(plain, 0, 0, 0, 0);
    // In a GIF file the color table follows 6 bytes of signature and 7 bytes of screen
    // description, hence offset 13; 256 entries of 3 bytes make 768.
    EXPECT_EQ(std::memcmp(file.data() + 13, GIF::DefaultPalette().data(), 768), 0);
}

TEST_F(Snapshot, MixturesTakeSpareEntriesInTheOrderTheyAreMet)
{
    // From the top: the writer meets the red disc first, then the blue, then the cyan one.
    XorDisc(400, 300, 10, KernGraf::Cyan);
    // The drawing order is cyan, red, blue, but the discs lie around rows 300, 50 and 150. The
    // order of drawing and the order of meeting thus differ, and only the latter gives the indices
    // expected below.
    XorDisc(100, 50, 10, KernGraf::Red);
    XorDisc(250, 150, 10, KernGraf::Blue);
    const TShot shot = TakeAll();
    // Entries 16, 17, 18 repeat the colors of 0, 1, 2: the first spare entries.
    EXPECT_EQ(shot.Index(100, 50), 16);
    EXPECT_EQ(shot.Index(250, 150), 17);
    EXPECT_EQ(shot.Index(400, 300), 18);
    ExpectShowsCanvas(shot, 0, 0);
}

TEST_F(Snapshot, LowestIndexWinsAmongEntriesOfOneColor)
{
    // Displayed colors after InitPalette (color model table): entries 16 .. 255 repeat
    // 0 .. 15, but 15 alone is pure white and 31, 47 ... hold 252, 252, 252.
    struct TRow {
        TColor Color;
        int Index;
    };
    // Colors are written blue, green, red: 0xA00000 is blue 160, and 0x48FCFC is red 252, green
    // 252, blue 72. The blue also stands in entries 17, 33 and so on, yet 1 is expected.
    const std::vector<TRow> rows{{0x000000, 0}, {0xA00000, 1}, {0x1C1CA0, 4}, {0x48FCFC, 14},
                                 {0xFFFFFF, 15}, {0xFCFCFC, 31}};
    for (std::size_t i = 0; i < rows.size(); ++i)
        Platform::SetPixel(Canvas(), static_cast<int>(i), 0, rows[i].Color);
    const TShot shot = Take(0, 0, static_cast<int>(rows.size()) - 1, 0);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(shot.Index(static_cast<int>(i), 0), rows[i].Index) << "color " << std::hex << rows[i].Color;
}

TEST_F(Snapshot, WithoutSparesLeftTheNearestPaletteColorStandsIn)
{
    // 300 colors that no entry holds; after InitPalette there are 239 spare entries
    // (16 .. 255 without 31, whose 252 gray is in no lower entry).
    constexpr int Colors = 300, Spares = 239;
    // Each step adds 5 to red, 3 to green and 1 to blue, carries aside, so no two of the pixels
    // share a color and each one asks for an entry of its own.
    for (int i = 0; i < Colors; ++i)
        Platform::SetPixel(Canvas(), i, 0, 0x102030u + static_cast<TColor>(i) * 0x010305u);
    const TShot shot = Take(0, 0, Colors - 1, 0);
    std::vector<int> spareIndices;
    for (int i = 0; i < Spares; ++i) {
        ASSERT_EQ(shot.Color(i, 0), Platform::GetPixel(Canvas(), i, 0)) << "color " << i << " is exact";
        spareIndices.push_back(shot.Index(i, 0));
    }
    EXPECT_EQ(spareIndices.front(), 16);
    EXPECT_EQ(spareIndices.back(), 255);
    // The last 61 colors, 239 to 299, find no spare entry. They are measured against the palette
    // in the file, which by then holds the 239 colors that did get one, so the nearest entry may
    // be one of those.
    for (int i = Spares; i < Colors; ++i) {
        const TColor c = Platform::GetPixel(Canvas(), i, 0);
        auto distance = [&](int index) {
            const int dr = int(c & 0xFF) - shot.Gif.Palette[3 * index];
            const int dg = int(c >> 8 & 0xFF) - shot.Gif.Palette[3 * index + 1];
            const int db = int(c >> 16 & 0xFF) - shot.Gif.Palette[3 * index + 2];
            return dr * dr + dg * dg + db * db;
        };
        int nearest = 0;
        // The strict comparison keeps the lowest index when two entries are equally near.
        for (int k = 1; k < 256; ++k)
            if (distance(k) < distance(nearest))
                nearest = k;
        EXPECT_EQ(shot.Index(i, 0), nearest) << "color " << i;
    }
}

// The file, byte for byte, as the rule reads in two passes over the canvas: first the spare
// entries for the colors that no entry holds, in the order met; then each pixel's index,
// the nearest color of the completed palette where no spare was left. Many rows, colors
// that come back after the spares ran out, a rectangle reaching beyond the canvas.
TEST_F(Snapshot, FileIsTheTwoPassRuleByteForByte)
{
    KernGraf::DrawLine(0, 0, 639, 479, KernGraf::Blue);
    XorDisc(320, 240, 60, KernGraf::Red);
    XorDisc(330, 250, 40, KernGraf::LightGreen);
    std::mt19937 random(5);
    // 400 possible colors are more than the spare entries can take, and 2000 draws bring many of
    // them back further down the picture.
    for (int i = 0; i < 2000; ++i)
        Platform::SetPixel(Canvas(), static_cast<int>(random() % 640), static_cast<int>(random() % 480),
                           0x102030u + static_cast<TColor>(random() % 400) * 0x010305u);
    // The rectangle is as large as the canvas but shifted, so its last 20 columns and last 10 rows
    // lie off the canvas.
    const int x1 = 20, y1 = 10, x2 = 659, y2 = 489;
    const int width = x2 - x1 + 1, height = y2 - y1 + 1;
    auto color = [&](int x, int y) { return Platform::GetPixel(Canvas(), x1 + x, y1 + y); };

    std::array<GIF::TGifColor, 256> palette;
    for (int i = 0; i < 256; ++i)
        palette[i] = {KernGraf::Palette[i].Red, KernGraf::Palette[i].Green, KernGraf::Palette[i].Blue};
    std::map<TColor, int> index;
    std::vector<int> spares;
    for (int i = 0; i < 256; ++i) {
        // This must be asked before the emplace below, after which the color would always be
        // found. The emplace leaves an existing key alone, so the lowest index stays with each
        // color.
        const bool shown = index.count(KernGraf::ColorTable[i]) > 0;
        index.emplace(KernGraf::ColorTable[i], i);
        const bool repeated = std::any_of(palette.begin(), palette.begin() + i, [&](const GIF::TGifColor& p) {
            return p.Red == palette[i].Red && p.Green == palette[i].Green && p.Blue == palette[i].Blue;
        });
        // An entry is spare only if a lower one repeats it both in ColorTable and in Palette.
        // Entry 31 fails this, as no lower entry shows its gray, while 47 passes because of 31.
        if (i >= 16 && shown && repeated)
            spares.push_back(i);
    }
    std::size_t used = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (const TColor c = color(x, y); !index.count(c) && used < spares.size()) {
                // Recording the color at once keeps its next pixel from using up a second spare
                // entry.
                index[c] = spares[used];
                palette[spares[used++]] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                                           static_cast<std::uint8_t>(c >> 16)};
            }
    // With spares left over, each color would have an exact entry and the search for the nearest
    // would never run.
    ASSERT_EQ(used, spares.size()) << "the spares must run out";
    // The lambda holds palette and index by reference and is first called after the pass above, so
    // it sees the completed palette even for pixels met before the last spare was filled.
    auto fileIndex = [&](int x, int y) -> std::uint8_t {
        const TColor c = color(x, y);
        if (const auto known = index.find(c); known != index.end())
            return static_cast<std::uint8_t>(known->second);
        int best = 0, bestDistance = INT_MAX;
        for (int i = 0; i < 256; ++i) {
            const int dr = int(c & 0xFF) - palette[i].Red, dg = int(c >> 8 & 0xFF) - palette[i].Green,
                      db = int(c >> 16 & 0xFF) - palette[i].Blue;
            if (dr * dr + dg * dg + db * db < bestDistance) {
                best = i;
                bestDistance = dr * dr + dg * dg + db * db;
            }
        }
        return static_cast<std::uint8_t>(best);
    };
    const TBytes expected = GifReference::Write(width, height, fileIndex, palette);

    const fs::path path = dir_.Path() / "orbiskop01.gif";
    ModulGraf::SaveScreenGif(path.string(), x1, y1, x2, y2);
    const TBytes file = GifCheck::ReadFile(path);
    ASSERT_EQ(file.size(), expected.size());
    // Comparing inside EXPECT_TRUE keeps googletest from printing both files in full on a failure.
    EXPECT_TRUE(file == expected) << "the files differ";
}

TEST_F(Snapshot, RectangleReadsFromItsCornerAndWhiteBeyondTheCanvas)
{
    KernGraf::DrawLine(0, 0, 639, 479, KernGraf::Magenta);
    XorDisc(635, 475, 8, KernGraf::LightBlue);
    const TShot inner = Take(100, 50, 199, 149);
    ASSERT_EQ(inner.Gif.Width, 100);
    ExpectShowsCanvas(inner, 100, 50);

    // Columns 600 to 700 and rows 440 to 500 make 101 x 61 pixels, of which only the first 40
    // columns and 40 rows lie on the canvas. Pixel (100, 60) of the file stands for (700, 500).
    const TShot beyond = Take(600, 440, 700, 500);
    ASSERT_EQ(beyond.Gif.Width, 101);
    ASSERT_EQ(beyond.Gif.Height, 61);
    ExpectShowsCanvas(beyond, 600, 440);
    EXPECT_EQ(beyond.Index(100, 60), 15) << "off the canvas reads white";
}

TEST_F(Snapshot, CoversTheWholeScreenBeyond1280x1024)
{
    Start(2560, 1440);
    KernGraf::DrawLine(2000, 1300, 2559, 1439, KernGraf::Red);
    XorDisc(2400, 1400, 20, KernGraf::Green);
    const TShot shot = TakeAll();
    EXPECT_EQ(shot.Gif.ScreenWidth, 2560);
    EXPECT_EQ(shot.Gif.ScreenHeight, 1440);
    ExpectShowsCanvas(shot, 0, 0);
}

TEST_F(Snapshot, EmptyRectangleWritesNoFile)
{
    const fs::path path = dir_.Path() / "orbiskop01.gif";
    // The right edge is one less than the left, so the width is 9 - 10 + 1 = 0.
    EXPECT_THROW(ModulGraf::SaveScreenGif(path.string(), 10, 0, 9, 100), RunTime::EInOutError);
    EXPECT_TRUE(dir_.Entries().empty());
}

TEST_F(Snapshot, AFailedWriteRaisesAndTheNextSnapshotWorks)
{
    // The folder "fehlt" does not exist. The check after the throw also shows that it was not
    // created on the way.
    const fs::path missing = dir_.Path() / "fehlt" / "orbiskop01.gif";
    EXPECT_THROW(ModulGraf::SaveScreenGif(missing.string(), 0, 0, 639, 479), RunTime::EInOutError);
    EXPECT_TRUE(dir_.Entries().empty());
    XorDisc(320, 240, 30, KernGraf::Red);
    ExpectShowsCanvas(TakeAll(), 0, 0);
}

TEST_F(Snapshot, PixelColorIndexBetweenSnapshotsUsesThePlainRule)
{
    Platform::SetPixel(Canvas(), 1, 1, 0xFCFCFC);
    // The squared distance to 252 gray is 3 * 2 * 2 = 12, to pure white 3 * 5 * 5 = 75. Entries
    // 47, 63 and so on are just as near as 31, and the lowest wins.
    Platform::SetPixel(Canvas(), 2, 1, 0xFAFAFA);  // no entry: nearest is 252 gray, entry 31
    EXPECT_EQ(ModulGraf::PixelColorIndex(0, 1), 15);
    EXPECT_EQ(ModulGraf::PixelColorIndex(1, 1), 31);
    EXPECT_EQ(ModulGraf::PixelColorIndex(2, 1), 31);
    EXPECT_EQ(ModulGraf::PixelColorIndex(-5, 1), 15) << "off the canvas reads white";
}

TEST_F(Snapshot, WritersDefaultPaletteIsTheStandardPalette)
{
    GIF::TGifJob job;
    job.PixelSource = [](int, int) -> std::uint8_t { return 0; };
    const TBytes file = GIF::WriteGifRectToMemory(job, 0, 0, 0, 0);
    for (int i = 0; i < 256; ++i) {
        const KernGraf::TStandardColor& c = KernGraf::StandardPalette[i % 16];
        EXPECT_EQ(file[13 + 3 * i], c.Red * 4) << "entry " << i;
        EXPECT_EQ(file[14 + 3 * i], c.Green * 4) << "entry " << i;
        EXPECT_EQ(file[15 + 3 * i], c.Blue * 4) << "entry " << i;
    }
}

TEST_F(Snapshot, NameInWindows1252BecomesTheFileSystemsNameAndStaysInTheMessage)
{
    // In Windows-1252 the ß is one byte, in UTF-8 two. The name is handed over in the former, and
    // the folder must then list it in the latter.
    const std::string name = Win1252::FromUtf8((dir_.Path() / "Schnappschuß01.gif").string());
    ModulGraf::SaveScreenGif(name, 0, 0, 9, 9);
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"Schnappschuß01.gif"});

    const std::string missing = Win1252::FromUtf8((dir_.Path() / "fehlt" / "Übung01.gif").string());
    // The error is caught by hand because its text is examined: it must hold the full path in
    // UTF-8 between German quotation marks.
    try {
        ModulGraf::SaveScreenGif(missing, 0, 0, 9, 9);
        ADD_FAILURE() << "no error raised";
    } catch (const RunTime::EInOutError& error) {
        EXPECT_NE(std::string(error.what()).find("„" + Win1252::ToUtf8(missing) + "“"),
                  std::string::npos)
            << error.what();
    }
}
