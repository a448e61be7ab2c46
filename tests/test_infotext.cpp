// The info text, read only as far as the screen can show: the limits of a screen, lines split
// and cut within them (never inside a UTF-8 sequence), the encoding decided on what is kept,
// hostile files (huge, sparse, one endless line, a pipe, a device, a folder, unreadable)
// answered at once, and on the screen: a file that fits is listed as the plain listing lists
// it, a longer one ends with the last text row.
#include "ProgramFixture.h"
#include "desktop/CanvasImage.h"
#include "desktop/MainWindow.h"
#include "graphics/TextOutput.h"
#include "graphics/Drawing.h"
#include "platform/RunTime.h"
#include "platform/Win1252.h"
#include "program/InfoText.h"
#include "program/Orbiskop.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using InfoText::TLimits;

namespace {

using Lines = std::vector<std::string>;

TEST(InfoTextLimits, RowsTheCursorReachesAndFourBytesPerCell)
{
    // Rows are the height divided by the cell height, rounded up: 1080 / 13 is a little over 83
    // and gives 84, and a height of 781 gives 61 because the 60th row stands at 780, still short
    // of the edge. Line bytes are four for each of width / charWidth + 2 cells. Cell sizes of zero
    // must still give usable limits, one row and one cell per pixel, instead of a division by
    // zero.
    const struct {
        const char* name;
        int width, height, charWidth, charHeight;
        std::size_t rows, lineBytes;
    } cases[] = {
        // The cursor stands at 13, 26, ... and stops at the first row at or past 768: 780.
        {"1024 x 768, 8 x 13 cells", 1024, 768, 8, 13, 60, 4 * (128 + 2)},
        {"height a multiple of the cell", 1024, 780, 8, 13, 60, 4 * (128 + 2)},
        {"one pixel more, one row more", 1024, 781, 8, 13, 61, 4 * (128 + 2)},
        {"1920 x 1080", 1920, 1080, 8, 13, 84, 4 * (240 + 2)},
        {"cell as high as the screen", 640, 13, 8, 13, 1, 4 * (80 + 2)},
        {"no cell height: every line on the first row", 640, 480, 0, 0, 1, 4 * (640 + 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TLimits limits = InfoText::ScreenLimits(c.width, c.height, c.charWidth, c.charHeight);
        EXPECT_EQ(limits.Rows, c.rows);
        EXPECT_EQ(limits.LineBytes, c.lineBytes);
    }
}

TEST(InfoTextLines, SplitAndCutWithinTheLimits)
{
    // One byte more than a line may have before the reader gives up on finding its end; substr(1)
    // below makes it exactly as long as allowed, and then the next line is still read.
    const std::string longLine(InfoText::LineScanLimit + 1, 'x');
    // The limits are rows, then bytes per line. Three two-byte characters cut at 3 bytes keep only
    // the first, since the second would need bytes 3 and 4. One encoding holds for all kept lines:
    // C3 A4 alone decodes to E4, but once a kept second line holds a bare E4, which is no UTF-8,
    // both lines are taken as Windows-1252 and C3 A4 stays two characters.
    const struct {
        const char* name;
        // A std::string rather than a char pointer, so that a case can give its length and hold a
        // NUL byte in the middle.
        std::string bytes;
        TLimits limits;
        Lines lines;  // Windows-1252
    } cases[] = {
        {"LF, CR LF and lone CR", "a\nb\r\nc\rd", {10, 10}, {"a", "b", "c", "d"}},
        {"empty lines count, an empty end does not", "\n\na\n", {10, 10}, {"", "", "a"}},
        {"CR LF split as CR, LF across no boundary", "a\r\n\r\nb", {10, 10}, {"a", "", "b"}},
        {"rows bounded", "1\n2\n3\n4\n", {2, 10}, {"1", "2"}},
        {"line bytes bounded", "abcdef\nxy", {10, 3}, {"abc", "xy"}},
        {"UTF-8 never cut inside a character", "\xc3\xa4\xc3\xa4\xc3\xa4", {10, 3}, {"\xe4"}},
        {"UTF-8 cut at a character boundary", "\xc3\xa4\xc3\xa4\xc3\xa4", {10, 4}, {"\xe4\xe4"}},
        {"three-byte character cut whole", "a\xe2\x82\xac", {10, 3}, {"a"}},
        {"Windows-1252 bytes cut anywhere", "\xe4\xe4\xe4\xe4", {10, 3}, {"\xe4\xe4\xe4"}},
        {"encoding decided on the kept part", "\xc3\xa4\n\xe4", {1, 10}, {"\xe4"}},
        {"Windows-1252 when the kept part is no UTF-8", "\xc3\xa4\n\xe4", {2, 10}, {"\xc3\xa4", "\xe4"}},
        {"NUL bytes are line content", std::string("a\0b", 3), {10, 10}, {std::string("a\0b", 3)}},
        {"a line past the scan limit is the last", longLine + "\nnext", {10, 5}, {"xxxxx"}},
        {"a line at the scan limit is not", longLine.substr(1) + "\nnext", {10, 5}, {"xxxxx", "next"}},
        {"no rows, nothing read", "a\nb", {0, 10}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InfoText::Lines(c.bytes, c.limits), c.lines);
    }
}

TEST(InfoTextLines, PiecesGiveTheSameLinesAsTheWhole)
{
    // Short pieces split CR LF pairs and two-byte characters between calls, so the reader has to
    // carry its state over. The second line is 11 bytes long and is cut at 9, just behind its
    // first umlaut. The last line has no line end, so it is complete only at Finish.
    const std::string bytes = "erste\r\nzweite \xc3\xa4\xc3\xb6\rdritte\n\nf\xc3\xbc" "nfte";
    const TLimits limits{10, 9};
    for (std::size_t piece = 1; piece <= 4; ++piece) {
        SCOPED_TRACE(piece);
        InfoText::TLineReader reader;
        reader.Limits = limits;
        for (std::size_t i = 0; i < bytes.size(); i += piece)
            InfoText::Feed(reader, std::string_view(bytes).substr(i, piece));
        InfoText::Finish(reader);
        // The reader keeps the lines as raw bytes; decoding has to wait for the last one, because
        // a single byte that is no UTF-8 changes how all of them are read.
        EXPECT_EQ(InfoText::Decoded(reader.Lines), InfoText::Lines(bytes, limits));
    }
}

// Endless input of any kind: the reader asks for no more after a bounded number of bytes.
TEST(InfoTextLines, EndlessInputStopsBeingRead)
{
    const struct {
        const char* name;
        std::string piece;
    } cases[] = {
        {"NUL bytes", std::string(4096, '\0')},
        {"one endless line", std::string(4096, 'x')},
        {"endless empty lines", std::string(4096, '\n')},
    };
    const TLimits limits{60, 520};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InfoText::TLineReader reader;
        reader.Limits = limits;
        // Counts only the pieces after which the reader still wanted more. The cap of 1 GiB ends
        // the loop should the reader never refuse.
        std::size_t fed = 0;
        while (InfoText::Feed(reader, c.piece) && fed < (std::size_t{1} << 30))
            fed += c.piece.size();
        // Each row may cost at most a full scan of LineScanLimit bytes and its line end, so this
        // product bounds the input whatever it consists of.
        EXPECT_LE(fed, limits.Rows * (InfoText::LineScanLimit + 1));
        EXPECT_LE(reader.Lines.size(), limits.Rows);
        for (const std::string& line : reader.Lines)
            EXPECT_LE(line.size(), limits.LineBytes);
    }
}

// --- files ---

class InfoTextFile : public testing::Test {
protected:
    void SetUp() override
    {
        // An array and not a pointer to a literal, because mkdtemp writes the name it chose over
        // the X characters.
        char pattern[] = "/tmp/orbiskop-infotext-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        // The overloads with an error code report a failure instead of throwing, so cleaning up
        // cannot hide the result of the test.
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }

    std::string Make(const std::string& bytes)
    {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before its path is handed out. An existing file is replaced.
        EXPECT_TRUE(std::ofstream(path(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            << path();
        return path();
    }
    std::string path() const { return (dir_ / "orbiskop.txt").string(); }

    fs::path dir_;
    // The limits of a 1024 x 768 screen with 8 x 13 cells: 60 rows, and 4 * (128 + 2) = 520 bytes.
    const TLimits limits_{60, 520};
};

TEST_F(InfoTextFile, ARegularFileGivesItsLines)
{
    Lines lines;
    // The literal is split before "che" because c is a hex digit and would otherwise be taken into
    // the escape.
    EXPECT_TRUE(InfoText::ReadLines(Make("Aufgabe\nFl\xc3\xa4" "che\n"), limits_, lines));
    EXPECT_EQ(lines, (Lines{"Aufgabe", "Fl\xe4" "che"}));
}

TEST_F(InfoTextFile, HugeFilesAreReadOnlyAsFarAsTheScreenShows)
{
    const struct {
        const char* name;
        std::uintmax_t size;  // a sparse file of NUL bytes, or 0 for the bytes below
        std::string bytes;
        std::size_t lines;
    } cases[] = {
        {"1 GB sparse", std::uintmax_t{1} << 30, "", 1},
        {"10 MB of NUL bytes", 10u << 20, "", 1},
        {"one line of 10 MB", 0, std::string(10u << 20, 'x'), 1},
        {"a million short lines", 0, [] {
             std::string s;
             for (int i = 0; i < 1000000; ++i)
                 s += "Zeile\n";
             return s;
         }(), 60},
    };
    // The files without a line end count as one line, since a line past the scan limit is the last
    // one. The million short lines stop at the 60 rows of limits_.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For the cases with a size this makes an empty file, which resize_file then extends with
        // NUL bytes without writing them one by one.
        Make(c.bytes);
        if (c.size > 0)
            fs::resize_file(path(), c.size);
        Lines lines;
        EXPECT_TRUE(InfoText::ReadLines(path(), limits_, lines));
        EXPECT_EQ(lines.size(), c.lines);
        for (const std::string& line : lines)
            EXPECT_LE(line.size(), limits_.LineBytes);
    }
}

TEST_F(InfoTextFile, WhatIsNoRegularFileIsNeverRead)
{
    // Filled beforehand, to show that a refused file also empties the list and no old lines reach
    // the caller.
    Lines lines{"left over"};
    // Opening a pipe for reading normally waits for a writer, so a reader that simply opened it
    // would hang here. Each kind of file takes the same path, which is why it is removed before
    // the next one is made.
    ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
    EXPECT_FALSE(InfoText::ReadLines(path(), limits_, lines)) << "a pipe without a writer";
    EXPECT_TRUE(lines.empty());
    fs::remove(path());

    fs::create_symlink("/dev/zero", path());
    EXPECT_FALSE(InfoText::ReadLines(path(), limits_, lines)) << "/dev/zero through a link";
    // Removes the link only, not the device it points to.
    fs::remove(path());

    fs::create_directory(path());
    EXPECT_FALSE(InfoText::ReadLines(path(), limits_, lines)) << "a folder";
    fs::remove(path());

    EXPECT_FALSE(InfoText::ReadLines(path(), limits_, lines)) << "no file";
}

// A read that fails as on a failing stick or share: /proc/self/mem is a regular file that
// opens, and its first page is never mapped, so reading it gives EIO.
TEST_F(InfoTextFile, AReadErrorThrowsWithItsReason)
{
    fs::create_symlink("/proc/self/mem", path());
    Lines lines{"left over"};
    try {
        // Only a throw leads to the checks below; where the system lets this read pass, the test
        // is skipped and does not fail.
        InfoText::ReadLines(path(), limits_, lines);
        GTEST_SKIP() << "no read error to be had from /proc/self/mem here";
    } catch (const RunTime::EInOutError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("orbiskop.txt"), std::string::npos) << message;
        EXPECT_NE(message.find("Ein-/Ausgabefehler"), std::string::npos) << message;
    }
    EXPECT_TRUE(lines.empty());
}

// Run as a user whom permissions bind (tests/run_unprivileged.sh).
TEST_F(InfoTextFile, AFileTheUserMayNotReadIsSkipped)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, who reads without permission";
    Make("geheim\n");
    // Unlike a failing read, a file that cannot be opened for lack of permission gives false and
    // no exception. TearDown can still delete it, as that takes rights on the folder, not on the
    // file.
    fs::permissions(path(), fs::perms::none);
    Lines lines;
    EXPECT_FALSE(InfoText::ReadLines(path(), limits_, lines));
    EXPECT_TRUE(lines.empty());
}

// --- on the screen ---

class InfoTextScreen : public testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::StartProgram();
        Orbiskop::FirstInit();
    }

    static void Write(const std::string& bytes)
    {
        // The name is relative, so the file lands in the current directory. ShowInfoText is given
        // no name, so the file has to be there before Listed is called.
        ASSERT_TRUE(std::ofstream("orbiskop.txt", std::ios::binary)
                        .write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
    }

    // The plain listing: every line of the whole file written, as a listing without limits does.
    static QImage PlainListing(const std::string& bytes, std::size_t rows = SIZE_MAX)
    {
        KernGraf::ClearScreen();
        Kern2Graf::SetTextCursor(0, Kern2Graf::CharHeight);
        const std::string text = Win1252::FromUtf8OrWin1252(bytes);
        std::size_t from = 0;
        for (std::size_t row = 0; row < rows && from < text.size(); ++row) {
            // Without a further line end, find gives npos and the minimum turns that into the end
            // of the text. The step to end + 1 then ends the loop, and a final line end adds no
            // empty row.
            const std::size_t end = std::min(text.find('\n', from), text.size());
            Kern2Graf::WriteLine(text.substr(from, end - from));
            from = end + 1;
        }
        // The copy owns its pixels, so a listing drawn later on the same canvas does not change
        // it. As both listings clear the screen first, their order in a comparison does not
        // matter.
        return CanvasImage::View(FensterGraf::Canvas->Image).copy();
    }

    static QImage Listed()
    {
        KernGraf::ClearScreen();
        Orbiskop::ShowInfoText();
        return CanvasImage::View(FensterGraf::Canvas->Image).copy();
    }

    static std::size_t Rows()
    {
        return InfoText::ScreenLimits(FensterGraf::ScreenWidth, FensterGraf::ScreenHeight,
                                      Kern2Graf::CharWidth, Kern2Graf::CharHeight).Rows;
    }
};

TEST_F(InfoTextScreen, AFileThatFitsIsListedAsThePlainListingListsIt)
{
    // Exactly as many lines as the screen has rows, the longest file that must be shown whole.
    std::string bytes;
    for (std::size_t row = 0; row < Rows(); ++row)
        bytes += "Zeile " + std::to_string(row) + ": Fl\xc3\xa4" "che und Umlauf\n";
    Write(bytes);
    EXPECT_EQ(Listed(), PlainListing(bytes));
}

TEST_F(InfoTextScreen, TheListingEndsWithTheLastTextRow)
{
    std::string bytes;
    for (std::size_t row = 0; row < Rows(); ++row)
        bytes += "Zeile " + std::to_string(row) + "\n";
    const std::string beyond(100, 'W');
    for (int more = 0; more < 5; ++more)
        bytes += beyond + "\n";
    Write(bytes);
    const QImage listed = Listed();
    EXPECT_EQ(listed, PlainListing(bytes, Rows()));
    // Gives the check above its meaning: if the extra lines left no trace on the canvas, both
    // pictures would agree even with no limit at all.
    EXPECT_NE(listed, PlainListing(bytes)) << "the lines beyond the screen would show";
}

TEST_F(InfoTextScreen, AnyFileAndTheQuestionsCome)
{
    // One line of 10 MB without an end must not keep the questions from being asked and answered.
    Write(std::string(10u << 20, '\0'));
    TestSupport::FirstStart({"0.5", "n"});
    EXPECT_TRUE(Orbiskop::RunState.Started());
}

} // namespace
