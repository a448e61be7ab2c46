// The color model: the tables InitPalette fills by probing the top-left pixel, and the fill
// color that SetFillColor derives from an intensity and a color index.
#include "graphics/FensterGraf.h"
#include "graphics/Palette.h"
#include "platform/Canvas.h"
#include "PlainLibrary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace KernGraf;

using TestSupport::Hex;

namespace {

// The color tables, the fill color and the current color are globals that this fixture does not
// reset, so a test that relies on the standard colors calls InitPalette itself.
class PaletteTest : public testing::Test {
protected:
    void SetUp() override { TestSupport::StartCanvas(64, 48); }
};

// The TColor column of the color table after InitPalette (red in the low byte).
TEST_F(PaletteTest, InitPaletteFillsBothTablesFromTheStandardColors)
{
    InitPalette();
    struct Row {
        int Index;
        TColor Expected;
    };
    // The rows past 15 test the repeat at its edges: 16 and 17 give 0 and 1 again, 254 = 15 * 16 +
    // 14 gives 14, and 255 gives the slightly darker 0xFCFCFC instead of entry 15's white.
    const Row rows[] = {{0, 0x000000},   {1, 0xA00000},   {4, 0x1C1CA0},   {6, 0x0078A0},
                        {7, 0xC4C4C4},   {13, 0xFC00B0},  {14, 0x48FCFC},  {15, 0xFFFFFF},
                        {16, 0x000000},  {17, 0xA00000},  {31, 0xFCFCFC},  {47, 0xFCFCFC},
                        {254, 0x48FCFC}, {255, 0xFCFCFC}};
    for (const Row& row : rows)
        EXPECT_EQ(Hex(ColorTable[row.Index]), Hex(row.Expected)) << "ColorTable[" << row.Index << "]";
    // Every entry repeats the first sixteen, times 4; only entry 15 is pure white.
    for (int i = 16; i < 256; ++i)
        ASSERT_EQ(Hex(ColorTable[i]), Hex(i % 16 == 15 ? 0xFCFCFC : ColorTable[i % 16])) << i;

    // The same color as ColorTable[4], split into channels: 0x1C1CA0 is blue 0x1C = 28, green 28
    // and red 0xA0 = 160.
    EXPECT_EQ(Palette[4].Blue, 28);
    EXPECT_EQ(Palette[4].Green, 28);
    EXPECT_EQ(Palette[4].Red, 160);
    EXPECT_EQ(Palette[4].Reserved, 0);
    EXPECT_EQ(Palette[15].Blue, 255);
    EXPECT_EQ(Palette[15].Green, 255);
    EXPECT_EQ(Palette[15].Red, 255);
    EXPECT_EQ(Palette[31].Red, 252);

    const int variables[] = {Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGray, DarkGray,
                             LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(variables[i], i);
}

TEST_F(PaletteTest, InitPaletteLeavesTheTopLeftPixelWhiteAndTextOnWhite)
{
    // A color other than white goes in first, so that the white read back must come from
    // InitPalette and not from the canvas's initial state.
    Platform::SetPixel(*FensterGraf::Canvas, 0, 0, 0x123456);
    InitPalette();
    EXPECT_EQ(Hex(Platform::GetPixel(*FensterGraf::Canvas, 0, 0)), Hex(0xFFFFFF));
    EXPECT_EQ(TextBackground, 15);
}

TEST_F(PaletteTest, SetPaletteEntryStoresWhatThePixelReadsBack)
{
    // Three different channel values show up any swap: red 0x12 belongs in the low byte, blue 0x56
    // in the high one.
    SetPaletteEntry(200, 1, 0x12, 0x34, 0x56);
    EXPECT_EQ(Hex(Platform::GetPixel(*FensterGraf::Canvas, 0, 0)), Hex(0x563412));
    EXPECT_EQ(Hex(ColorTable[200]), Hex(0x563412));
    EXPECT_EQ(Palette[200].Red, 0x12);
    EXPECT_EQ(Palette[200].Blue, 0x56);
}

TEST_F(PaletteTest, SetPaletteEntryWithoutACanvasTakesTheRequestedColor)
{
    // The canvas pointer is global and `empty` is local, so the old pointer must be back before
    // the test returns.
    Platform::TCanvas* canvas = FensterGraf::Canvas;
    Platform::TCanvas empty;
    FensterGraf::Canvas = &empty;
    // The second argument multiplies each channel: 63 * 4 = 0xFC red, 10 * 4 = 0x28 blue.
    SetPaletteEntry(3, 4, 63, 0, 10);
    FensterGraf::Canvas = canvas;
    EXPECT_EQ(Hex(ColorTable[3]), Hex(0x2800FC));
}

// k = 23 * intensity / 20 with ties to even, at most 255, and 0 for a negative intensity;
// expected channels are channel * k / 255 worked by hand.
TEST_F(PaletteTest, SetFillColorScalesTheDisplayedColor)
{
    InitPalette();
    struct Case {
        const char* Name;
        int Intensity, Index, Border;
        TColor Expected;
    };
    // Index 15 has 255 in every channel, so its result shows k itself: 30 gives 34 = 0x22. For
    // 2000000000 the product 23 * intensity exceeds 32 bits, so a wrapped result would show here.
    const Case cases[] = {
        {"full red", 255, 4, 4, 0x1C1CA0},
        {"k 115 on light blue: 252 * 115 / 255 = 113.6", 100, 9, 0, 0x720000},
        {"10 gives 11.5, a tie, to 12", 10, 15, 15, 0x0C0C0C},
        {"30 gives 34.5, a tie, to 34", 30, 15, 15, 0x222222},
        {"50 gives 57.5, a tie, to 58", 50, 15, 15, 0x3A3A3A},
        {"221 gives 254.15 to 254", 221, 15, 15, 0xFEFEFE},
        {"222 gives 255.3, capped", 222, 15, 15, 0xFFFFFF},
        {"far beyond the cap", 2000000000, 15, 15, 0xFFFFFF},
        {"zero is black", 0, 15, 15, 0x000000},
        {"negative is black", -1, 15, 15, 0x000000},
        {"very negative is black", -2000000000, 4, 4, 0x000000},
    };
    for (const Case& c : cases) {
        // Only the light blue case has a border unlike its index, and so proves that CurrentColor
        // takes the border.
        SetFillColor(c.Intensity, c.Index, c.Border);
        EXPECT_EQ(Hex(FillColor), Hex(c.Expected)) << c.Name;
        EXPECT_EQ(Hex(FensterGraf::Canvas->Brush.Color), Hex(c.Expected)) << c.Name;
        EXPECT_EQ(CurrentColor, c.Border) << c.Name;
    }
}

} // namespace
