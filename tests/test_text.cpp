// Text output: where TextAt puts its cell for each alignment, what it leaves of the brush and
// font, two colors per cell, the text cursor of WriteText and WriteLine, the font and its
// cell, and the read-only probe FileReadable.
#include "desktop/MainWindow.h"
#include "desktop/CanvasImage.h"
#include "graphics/TextOutput.h"
#include "graphics/Drawing.h"
#include "graphics/Palette.h"
#include "platform/Canvas.h"
#include "platform/CanvasText.h"
#include "platform/Win1252.h"
#include "LibraryFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Kern2Graf;
using KernGraf::ColorTable;

using TestSupport::Hex;

namespace {

// Checks text drawing from two sides: by the pixels left on a 320 x 200 canvas and by the
// rectangles the canvas reports through its Changed hook. The TextTest fixture sets up library,
// palette and font before each test; a test that wants the rectangles calls WatchCells, draws, and
// reads them from the shared vector Cells. Expected positions come from the measured width and
// height of the current font, not from fixed pixel counts. A second fixture needs no canvas: it
// builds files in a temporary directory and asks FileReadable about them.
std::vector<QRect> Cells;
void RecordCell(const Platform::TRect& rect) { Cells.push_back(CanvasImage::ToQRect(rect)); }

class TextTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::StartLibrary(320, 200);
        KernGraf::InitPalette();
        InitGraphics("Courier", 10, 0);
        // Cells outlives the single test, so rectangles recorded by the one before must go.
        Cells.clear();
    }
    Platform::TCanvas& Canvas() { return *FensterGraf::Canvas; }
    // Records the rectangles that drawing touches from now on.
    void WatchCells() { Canvas().Changed = RecordCell; }
    int Width(const std::string& text) { return Platform::TextWidth(Canvas(), text); }
    // Measured on one letter but used for texts of all kinds here: the tests rely on a cell height
    // that does not depend on the letters.
    int Height() { return Platform::TextHeight(Canvas(), "T"); }
};

TEST_F(TextTest, InitGraphicsSetsCourierTenPointAndClears)
{
    EXPECT_EQ(Canvas().Font.Name, "Courier");
    // 10 * 96 / 72 = 13.33, rounded to 13.
    EXPECT_EQ(Canvas().Font.PixelHeight, 13) << "10 pt at 96 dpi";
    EXPECT_FALSE(Canvas().Font.Bold);
    EXPECT_EQ(CharWidth, Width("T"));
    EXPECT_EQ(CharHeight, Height());
    EXPECT_EQ(Width("i"), Width("W")) << "monospaced";
    EXPECT_EQ(Hex(Platform::GetPixel(Canvas(), 0, 0)), Hex(0xFFFFFF));
}

TEST_F(TextTest, SetFontStyleOneIsBoldAnyOtherRegularAndTheCursorStays)
{
    SetTextCursor(33, 44);
    struct Case {
        int Size, Style;
        int PixelHeight;
        bool Bold;
    };
    // Pixel heights are rounded to the nearest: 8 pt gives 10.67 and so 11, 20 pt gives 26.67 and
    // so 27. Regular cases follow bold ones, so a bold flag that was never taken back would show.
    for (const Case& c : {Case{10, 1, 13, true}, Case{10, 2, 13, false}, Case{12, 0, 16, false},
                          Case{8, 1, 11, true}, Case{20, -1, 27, false}}) {
        SetFont("Courier", c.Size, c.Style);
        EXPECT_EQ(Canvas().Font.PixelHeight, c.PixelHeight) << c.Size << " pt";
        EXPECT_EQ(Canvas().Font.Bold, c.Bold) << "style " << c.Style;
        EXPECT_EQ(CharWidth, Width("T"));
        EXPECT_EQ(CharHeight, Height());
    }
    // Checked only after all five font changes: the cell size follows the font, the cursor set at
    // the start does not.
    EXPECT_EQ(TextCursor.X, 33);
    EXPECT_EQ(TextCursor.Y, 44);
}

// Where the cell of a text W x H pixels lies for a point (X, Y) and each alignment.
TEST_F(TextTest, TextAtPlacesItsCellByTheAlignment)
{
    WatchCells();
    const std::string text = "Exz";
    const int w = Width(text), h = Height();
    struct Case {
        // H: 0 starts the cell at X, 1 centres it, 2 ends it just before X. V: 0 puts it above Y,
        // 1 centres it, 2 starts it at Y.
        std::uint8_t H, V;
        QRect Cell;
    };
    const int x = 150, y = 100;
    // Halves are cut to whole pixels: a text 21 wide centred on 150 would start at 150 - 10 = 140
    // and end at column 160.
    const Case cases[] = {
        {0, 0, QRect(x, y - h, w, h)},
        {2, 0, QRect(x - w, y - h, w, h)},
        {1, 1, QRect(x - w / 2, y - h / 2, w, h)},
        {0, 2, QRect(x, y, w, h)},
        {2, 2, QRect(x - w, y, w, h)},
    };
    for (const Case& c : cases) {
        Cells.clear();
        SetTextAlign(c.H, c.V);
        TextAt(x, y, text, KernGraf::Red);
        // Exactly one rectangle: background and letters must be reported together, as the whole
        // cell. The check also guards the index in the next line.
        ASSERT_EQ(Cells.size(), 1u);
        // The casts are needed because a std::uint8_t would be streamed as a character, not as a
        // number.
        EXPECT_EQ(Cells[0], c.Cell) << "alignment " << int(c.H) << "/" << int(c.V);
    }
}

// With 2/0 the text ends at column X - 1 and row Y - 1; the whole cell takes the text
// background, over whatever was there, and the brush comes back as it was.
TEST_F(TextTest, TextAtFillsItsCellAndRestoresTheBrush)
{
    // A ground that is neither text color nor text background, so a pixel the cell misses, or one
    // drawn outside it, stands out.
    Canvas().Brush.Color = ColorTable[KernGraf::Yellow];
    Platform::FillRect(Canvas(), 0, 0, 320, 200);
    // A brush and a pen mode unlike what the text needs: the cell must still come out filled, in
    // plain red and white, and both settings must be found unchanged at the end.
    Canvas().Brush = {0x123456, Platform::bsClear};
    KernGraf::SetPenMode(Platform::pmXor);
    SetTextAlign(2, 0);
    // 14 characters and 14 bytes in Windows-1252; the UTF-8 form has 16 bytes, as each umlaut
    // takes two.
    const std::string text = Win1252::FromUtf8("Zeit für Übung");
    const int w = Width(text), h = Height(), x = 250, y = 120;
    TextAt(x, y, text, KernGraf::Red);
    const Platform::TColor red = ColorTable[KernGraf::Red], white = ColorTable[KernGraf::White];
    int ink = 0;
    for (int py = y - h; py < y; ++py)
        for (int px = x - w; px < x; ++px) {
            const Platform::TColor c = Platform::GetPixel(Canvas(), px, py);
            // Only the two pure colors are allowed, so smoothed letter edges with mixed tones
            // would fail here too.
            ASSERT_TRUE(c == red || c == white) << px << "," << py << " is " << Hex(c);
            ink += c == red;
        }
    // Without this count an entirely white cell, with no letters in it, would pass the loop above.
    EXPECT_GT(ink, 30);
    const Platform::TColor yellow = ColorTable[KernGraf::Yellow];
    // The one pixel wide frame around the cell must still be yellow. This loop takes the columns
    // on both sides with the four corners, the next one the rows above and below.
    for (int py = y - h - 1; py <= y; ++py) {
        EXPECT_EQ(Hex(Platform::GetPixel(Canvas(), x, py)), Hex(yellow)) << "column X, row " << py;
        EXPECT_EQ(Hex(Platform::GetPixel(Canvas(), x - w - 1, py)), Hex(yellow)) << "row " << py;
    }
    for (int px = x - w; px < x; ++px) {
        EXPECT_EQ(Hex(Platform::GetPixel(Canvas(), px, y)), Hex(yellow)) << "row Y, column " << px;
        EXPECT_EQ(Hex(Platform::GetPixel(Canvas(), px, y - h - 1)), Hex(yellow)) << px;
    }
    EXPECT_EQ(Hex(Canvas().Brush.Color), Hex(0x123456));
    EXPECT_EQ(Canvas().Brush.Style, Platform::bsClear);
    // Unlike the brush, the font color is not put back: it stays that of the last TextAt.
    EXPECT_EQ(Hex(Canvas().Font.Color), Hex(red));
    EXPECT_EQ(Canvas().Pen.Mode, Platform::pmXor);
}

TEST_F(TextTest, UmlautsDrawTheirOwnGlyphs)
{
    // With 0/2 the point is the cell's top left corner, so the copies compared below start at the
    // same points as the texts.
    SetTextAlign(0, 2);
    const int w = Width("a"), h = Height();
    for (const char* pair : {"aä", "oö", "uü", "AÄ", "OÖ", "UÜ", "sß"}) {
        const std::string letters = Win1252::FromUtf8(pair);
        // One byte for each letter is what lets substr split the pair.
        ASSERT_EQ(letters.size(), 2u);
        TextAt(10, 10, letters.substr(0, 1), KernGraf::Black);
        TextAt(40, 10, letters.substr(1, 1), KernGraf::Black);
        EXPECT_NE(CanvasImage::View(Canvas().Image).copy(10, 10, w, h), CanvasImage::View(Canvas().Image).copy(40, 10, w, h)) << pair;
    }
}

TEST_F(TextTest, WriteTextWrapsWhenItsLastColumnReachesMaxX)
{
    const int w = Width("abc"), maxX = KernGraf::MaxX();
    // Were MaxX 319 and the text 24 wide, a start at 295 would cover columns 295 to 318 and stay;
    // a start at 296 would reach 319 and wrap.
    SetTextCursor(maxX - w, 50);  // last column MaxX - 1: stays on the line
    WriteText("abc");
    EXPECT_EQ(TextCursor.X, maxX);
    EXPECT_EQ(TextCursor.Y, 50);
    SetTextCursor(maxX - w + 1, 50);  // last column on MaxX: a new line
    WriteText("abc");
    // A wrapped line begins one character cell in, not at column 0.
    EXPECT_EQ(TextCursor.X, CharWidth + w);
    EXPECT_EQ(TextCursor.Y, 50 + CharHeight);
}

TEST_F(TextTest, WriteTextDrawsBelowTheCursorLine)
{
    WatchCells();
    SetTextCursor(20, 40);
    WriteText("ab");
    ASSERT_EQ(Cells.size(), 1u);
    // CharHeight equals Height(), so the cell's top row is the cursor's Y, here 40. WriteLine
    // differs: its text ends above that row.
    EXPECT_EQ(Cells[0], QRect(20, 40 + CharHeight - Height(), Width("ab"), Height()));
}

TEST_F(TextTest, EmptyWriteTextBeyondMaxXOnlyMovesTheCursor)
{
    WatchCells();
    // copy() makes a deep copy, so later drawing cannot change the picture compared against.
    const QImage before = CanvasImage::View(Canvas().Image).copy();
    SetTextCursor(KernGraf::MaxX() + 5, 60);
    WriteText("");
    EXPECT_EQ(TextCursor.X, CharWidth);
    EXPECT_EQ(TextCursor.Y, 60 + CharHeight);
    EXPECT_TRUE(Cells.empty());
    EXPECT_EQ(CanvasImage::View(Canvas().Image), before);
}

TEST_F(TextTest, WriteTextWiderThanTheWindowWrapsOnceAndRunsPastTheEdge)
{
    const std::string text(60, 'M');
    ASSERT_GT(Width(text), KernGraf::MaxX());
    SetTextCursor(100, 30);
    WriteText(text);
    // The new line is too short for the text as well, but there is no second wrap: Y moves by one
    // line and X ends beyond MaxX.
    EXPECT_EQ(TextCursor.X, CharWidth + Width(text));
    EXPECT_EQ(TextCursor.Y, 30 + CharHeight);
}

TEST_F(TextTest, WriteLineStartsAtTheCursorThenOneCellIn)
{
    WatchCells();
    SetTextCursor(0, CharHeight);
    WriteLine("eins");
    WriteLine("zwei");
    WriteLine("drei");
    ASSERT_EQ(Cells.size(), 3u);
    EXPECT_EQ(Cells[0].left(), 0);
    EXPECT_EQ(Cells[1].left(), CharWidth);
    EXPECT_EQ(Cells[2].left(), CharWidth);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1.
    EXPECT_EQ(Cells[0].bottom() + 1, CharHeight) << "WriteLine's text lies above the cursor line";
    EXPECT_EQ(Cells[1].bottom() + 1, 2 * CharHeight);
}

TEST_F(TextTest, WriteLineStopsMovingDownAtScreenHeight)
{
    const int screenHeight = FensterGraf::ScreenHeight;
    // With a height of 200 and lines of 15, Y goes 184, 199, 214 and then stays: 199 is still
    // above the limit, so one more move takes the cursor past it.
    SetTextCursor(CharWidth, screenHeight - CharHeight - 1);
    WriteLine("a");
    EXPECT_EQ(TextCursor.Y, screenHeight - 1);
    WriteLine("b");
    EXPECT_EQ(TextCursor.Y, screenHeight - 1 + CharHeight);
    WriteLine("c");
    WriteLine("d");
    EXPECT_EQ(TextCursor.Y, screenHeight - 1 + CharHeight);
}

// The probe opens read-only and closes again; it leaves everything on disk as it was.
class FileReadableTest : public testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override
    {
        // The process id keeps test runs going on at the same time out of each other's directory.
        dir = std::filesystem::temp_directory_path() /
              ("orbiskop_readable_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        // The overloads with an error code do not throw. That matters because locked.txt exists in
        // only one of the tests.
        std::error_code ignored;
        std::filesystem::permissions(dir / "locked.txt", std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(dir, ignored);
    }
    std::string Make(const std::string& name, const std::string& content)
    {
        // The stream is a temporary that ends with this check, so the file is closed before its
        // path is returned. ASSERT_TRUE cannot be used in a function that returns a value.
        EXPECT_TRUE(std::ofstream(dir / name) << content) << name;
        return (dir / name).string();
    }
};

TEST_F(FileReadableTest, TrueForReadableFilesFalseForEverythingElse)
{
    const std::string plain = Make("orbiskop.txt", "Zeile 1\n");
    const std::string readOnly = Make("readonly.txt", "x");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    const std::string empty = Make("empty.txt", "");
    ::mkfifo((dir / "pipe").c_str(), 0600);
    struct Case {
        const char* What;
        // A std::string, so that the last case can carry its zero byte. Cut off there like a C
        // string, that name would be the existing orbiskop.txt and wrongly count as readable.
        std::string Name;
        bool Expected;
    };
    const Case cases[] = {
        {"a text file", plain, true},
        {"a read-only file", readOnly, true},
        {"an empty file", empty, true},
        {"an empty name", "", false},
        {"a missing file", (dir / "missing.txt").string(), false},
        {"in a missing directory", (dir / "none" / "x.txt").string(), false},
        {"a directory", dir.string(), false},
        {"a pipe, which would wait for a writer", (dir / "pipe").string(), false},
        {"a name with a zero byte", plain + std::string(1, '\0') + "x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileReadable(c.Name), c.Expected) << c.What;
}

TEST_F(FileReadableTest, FalseForAFileTheUserMayNotRead)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may read every file";
    const std::string locked = Make("locked.txt", "geheim");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    EXPECT_FALSE(FileReadable(locked));
}

TEST_F(FileReadableTest, ChangesNothingOnDisk)
{
    const std::string name = Make("orbiskop.txt", "Zeile 1\nZeile 2\n");
    const auto written = std::filesystem::last_write_time(name);
    EXPECT_TRUE(FileReadable(name));
    EXPECT_EQ(std::filesystem::last_write_time(name), written);
    // Two lines of 7 characters and a line feed each: 2 * 8 = 16 bytes.
    EXPECT_EQ(std::filesystem::file_size(name), 16u);
    EXPECT_FALSE(FileReadable((dir / "new.txt").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "new.txt"));
    // The file on disk has the UTF-8 name, while FileReadable is given the Windows-1252 form. The
    // whole path is converted, so the temporary directory's name must fit into Windows-1252 as
    // well.
    const std::string umlaut = Make(Win1252::ToUtf8(Win1252::FromUtf8("Übung.txt")), "x");
    EXPECT_TRUE(FileReadable(Win1252::FromUtf8(umlaut)));
}

} // namespace
