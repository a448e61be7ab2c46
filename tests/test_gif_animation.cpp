// The animation writer on its own: frames go to the temporary file as they are added, so
// that its memory does not grow with their number, while the target keeps its earlier
// bytes; the finished file holds the colors as the table stands at the end (frames may
// still add colors); played by giflib, every frame shows what the job's screen showed, also
// where the writer left unchanged pixels transparent or renumbered the colors; codes start
// as narrow as a frame's colors allow; an animation never finished, or one whose row source
// fails, leaves nothing behind.
#include "GifDecoders.h"
#include "IndexImages.h"

#include "gif/GifAnimation.h"
#include "platform/RunTime.h"

#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>
#include <stdexcept>

using namespace IndexImages;
using GifCheck::TBytes;
namespace fs = std::filesystem;

namespace {

// The job's screen: what the next frame is to show, in the job's indices, and what the
// frames so far show, from which the row source marks the pixels kept.
TImage Screen;
TImage Shown;
int RowsGiven = 0;
int FailAtRow = -1;  // the row source throws when asked for this row

void ScreenRow(int x, int y, int count, std::uint8_t* row, std::uint8_t* kept)
{
    if (y == FailAtRow)
        throw std::runtime_error("source gone");
    ++RowsGiven;
    for (int c = 0; c < count; ++c) {
        const std::size_t at = static_cast<std::size_t>(y) * Screen.Width + x + c;
        row[c] = Screen.Pixels[at];
        kept[c] = Shown.Pixels[at] == Screen.Pixels[at];
        Shown.Pixels[at] = Screen.Pixels[at];
    }
}

using TColors = std::vector<std::uint32_t>;

std::uint32_t Color(const std::vector<std::uint8_t>& palette, int index)
{
    return palette[3 * index] << 16 | palette[3 * index + 1] << 8 | palette[3 * index + 2];
}

std::uint32_t Color(const GIF::TGifPalette& palette, int index)
{
    return palette[index].Red << 16 | palette[index].Green << 8 | palette[index].Blue;
}

// The screen in colors of palette.
TColors ColorsOf(const TImage& screen, const GIF::TGifPalette& palette)
{
    TColors colors;
    for (const std::uint8_t index : screen.Pixels)
        colors.push_back(Color(palette, index));
    return colors;
}

// The minimum code size of each image of an animation: the byte after each image
// descriptor, found by walking the blocks.
std::vector<int> MinCodeSizes(const TBytes& file)
{
    std::vector<int> sizes;
    std::size_t at = 13 + (file[10] & 0x80 ? 3u << ((file[10] & 7) + 1) : 0);
    auto skipSubBlocks = [&] {
        while (at < file.size() && file[at] != 0)
            at += file[at] + 1u;
        ++at;
    };
    while (at < file.size() && file[at] != ';') {
        if (file[at] == 0x21) {
            at += 2;
            skipSubBlocks();
        } else if (file[at] == ',') {
            at += 10 + (file[at + 9] & 0x80 ? 3u << ((file[at + 9] & 7) + 1) : 0);
            sizes.push_back(file[at++]);
            skipSubBlocks();
        } else {
            ADD_FAILURE() << "unknown block at " << at;
            break;
        }
    }
    return sizes;
}

class GifAnimationFile : public testing::Test {
protected:
    void SetUp() override
    {
        RowsGiven = 0;
        FailAtRow = -1;
        palette_ = TestPalette();
        job_.RowSource = ScreenRow;
        job_.Palette = &palette_;
        GifCheck::WriteFile(target_, earlier_);
        UseScreen(Random(Width, Height, 200, 3));
    }

    // A new screen; nothing of it is shown yet.
    void UseScreen(const TImage& screen)
    {
        Screen = screen;
        Shown = Uniform(screen.Width, screen.Height, 0);
        firstFrame_ = true;
    }

    // Adds the frame of rect, after which the composited file must show the screen; the
    // first frame of a screen covers it whole and marks no pixel kept.
    void AddFrame(GifAnimation::TAnimation& animation, int left, int top, int width, int height)
    {
        if (firstFrame_) {
            for (std::size_t i = 0; i < Shown.Pixels.size(); ++i)  // differs everywhere
                Shown.Pixels[i] = static_cast<std::uint8_t>(Screen.Pixels[i] + 1);
            firstFrame_ = false;
        }
        GifAnimation::AddFrame(animation, left, top, width, height, 4);
        expected_.push_back(Screen);
    }

    // Plays the file with giflib: each frame over what the frames before left, its
    // transparent pixels leaving them; every frame shows the screen of its time in the
    // colors of the table at the end.
    void ExpectPlaysTheScreens(const TBytes& file)
    {
        const GifCheck::TAnimation gif = GifCheck::DecodeAnimationWithGiflib(file);
        ASSERT_EQ(gif.Error, "");
        ASSERT_EQ(gif.Frames.size(), expected_.size());
        TColors screen(static_cast<std::size_t>(gif.ScreenWidth) * gif.ScreenHeight, 0xFFFFFFFF);
        for (std::size_t f = 0; f < gif.Frames.size(); ++f) {
            const GifCheck::TFrame& frame = gif.Frames[f];
            SCOPED_TRACE("frame " + std::to_string(f));
            EXPECT_EQ(frame.Disposal, 1);
            EXPECT_FALSE(frame.LocalColorMap);
            GifCheck::PlayFrame(frame, gif.ScreenWidth, screen, [&gif](int index) { return Color(gif.Palette, index); });
            ASSERT_EQ(screen, ColorsOf(expected_[f], palette_));
        }
    }

    // The files beside the target other than the target itself.
    std::vector<fs::path> Others() const
    {
        std::vector<fs::path> others;
        for (const auto& entry : fs::directory_iterator(dir_.Path()))
            if (entry.path() != target_)
                others.push_back(entry.path());
        return others;
    }

    static constexpr int Width = 400, Height = 300;
    GifCheck::ScratchDir dir_;
    const fs::path target_ = dir_.Path() / "lauf.gif";
    const TBytes earlier_ = TBytes(5000, 0xA5);
    GIF::TGifPalette palette_;
    GifAnimation::TJob job_;
    std::vector<TImage> expected_;
    bool firstFrame_ = true;
};

// Puts a rectangle of index into the screen.
void Paint(int left, int top, int width, int height, std::uint8_t index)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            Screen.Pixels[static_cast<std::size_t>(y) * Screen.Width + x] = index;
}

} // namespace

TEST_F(GifAnimationFile, FramesGoToTheFileBeingWrittenAndTheTableIsWrittenAtTheEnd)
{
    GifAnimation::TAnimation animation;
    GifAnimation::Begin(animation, target_.string(), job_, Width, Height);
    const OutputFile::TOutputFile& written = animation.Sink.File;
    ASSERT_GE(written.Handle, 0);
    // Unnamed, nothing shows in the folder; where the file system has no unnamed files, the
    // temporary name does.
    EXPECT_EQ(Others().size(), written.TempPath.empty() ? 0u : 1u);
    const auto size = [&written] {
        struct stat status {};
        EXPECT_EQ(::fstat(written.Handle, &status), 0);
        return static_cast<std::uintmax_t>(status.st_size);
    };
    // Whole new random screens: each frame's data is larger than any buffer the writer may
    // keep, and more frames than it may hold back, so the file being written must grow.
    std::uintmax_t before = size();
    for (int f = 0; f < 100; ++f) {
        Screen = Random(Width, Height, 200, 10 + f);
        AddFrame(animation, 0, 0, Width, Height);
        if (f < 80)
            continue;
        const std::uintmax_t now = size();
        EXPECT_GT(now, before + 50000) << "frame " << f << " stayed in memory";
        before = now;
        EXPECT_EQ(GifCheck::ReadFile(target_), earlier_) << "the target changed before the end";
    }
    // A color that the frames use changes before the end: the file shows the new one.
    palette_[5] = {1, 2, 3};
    GifAnimation::Finish(animation);
    EXPECT_EQ(Others(), std::vector<fs::path>{}) << "the temporary file is left";
    EXPECT_EQ(RowsGiven, 100 * Height);

    const TBytes file = GifCheck::ReadFile(target_);
    const GifCheck::TAnimation gif = GifCheck::DecodeAnimationWithGiflib(file);
    ASSERT_EQ(gif.Error, "");
    EXPECT_EQ(gif.Version, "89a");
    EXPECT_EQ(gif.LoopCount, 0);
    EXPECT_EQ(gif.Frames[3].Delay, 4);
    ExpectPlaysTheScreens(file);

    const GifCheck::TPillowDecoded pil = GifCheck::DecodeWithPillow(target_);
    ASSERT_EQ(pil.Error, "");
    EXPECT_EQ(pil.Frames, 100);
    EXPECT_EQ(pil.Width, Width);
}

// A scene as the program draws one: a ground of one color with a few shapes, frames of the
// rectangles that changed. The shapes move over each other and off again, so that unchanged
// pixels inside a frame are sometimes best left transparent and sometimes written as their
// color; a color comes in late; the hold of the first frames ends in the middle.
TEST_F(GifAnimationFile, EveryFramePlaysAsTheScreenShowedIt)
{
    UseScreen(Uniform(Width, Height, 15));
    Paint(10, 10, 100, 8, 1);
    Paint(300, 200, 30, 30, 14);
    GifAnimation::TAnimation animation;
    GifAnimation::Begin(animation, target_.string(), job_, Width, Height);
    AddFrame(animation, 0, 0, Width, Height);
    std::mt19937 random(7);
    for (int f = 1; f < 150; ++f) {
        const int x = 20 + f * 2, y = 100 + static_cast<int>(random() % 5);
        Paint(x - 2, y - 5, 2, 30, 15);                   // the trail cleared behind
        Paint(x, y, 12, 12, f < 100 ? 4 : 200);          // the disc, later in a new color
        Paint(x + 4, y + 4, 4, 4, 9);                     // and its spot
        if (f % 10 == 0)
            Paint(static_cast<int>(random() % 300), 250, 40, 1, f % 20 == 0 ? 1 : 14);
        AddFrame(animation, 0, 95, Width, 160);
    }
    GifAnimation::Finish(animation);
    const TBytes file = GifCheck::ReadFile(target_);
    ExpectPlaysTheScreens(file);
    // Six colors in all (15, 1, 14, 4, 9, 200) and transparency: 3-bit pixels, codes from 4
    // bits on, where the job's indices (up to 200) would need 9.
    const std::vector<int> sizes = MinCodeSizes(file);
    ASSERT_EQ(sizes.size(), 150u);
    for (std::size_t f = 0; f < sizes.size(); ++f)
        EXPECT_LE(sizes[f], 3) << "frame " << f;
}

// Frames of 1 to 256 colors: the codes start at the width those need (2 to 8 bits for the
// pixels), and across width changes and clears giflib gets back every pixel. Each screen is
// random, so the string table fills and is cleared many times within a frame.
TEST_F(GifAnimationFile, CodesOfEveryStartingWidthGiveBackEveryPixel)
{
    const struct {
        int Colors, MinCodeSize;
    } cases[] = {{1, 2}, {2, 2}, {4, 2}, {5, 3}, {8, 3}, {16, 4}, {17, 5}, {32, 5},
                 {64, 6}, {128, 7}, {129, 8}, {256, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Colors) + " colors");
        expected_.clear();
        UseScreen(Random(Width, Height, c.Colors, static_cast<unsigned>(c.Colors)));
        GifAnimation::TAnimation animation;
        GifAnimation::Begin(animation, target_.string(), job_, Width, Height);
        AddFrame(animation, 0, 0, Width, Height);
        const TBytes file = [&] {
            GifAnimation::Finish(animation);
            return GifCheck::ReadFile(target_);
        }();
        EXPECT_EQ(MinCodeSizes(file), std::vector<int>{c.MinCodeSize});
        ExpectPlaysTheScreens(file);
    }
}

// Where a frame draws every one of the 256 indices, no number is left for transparency:
// its kept pixels are written as their colors. A frame too large to be held whole goes out
// row by row, every pixel as its color.
TEST_F(GifAnimationFile, FramesWithoutAFreeNumberOrTooLargeToHoldStillPlay)
{
    UseScreen(Random(Width, Height, 256, 5));
    GifAnimation::TAnimation animation;
    GifAnimation::Begin(animation, target_.string(), job_, Width, Height);
    AddFrame(animation, 0, 0, Width, Height);
    for (int f = 0; f < 3; ++f) {
        Paint(0, 0, 256, 1, 0);
        for (int x = 0; x < 256; ++x)
            Screen.Pixels[x] = static_cast<std::uint8_t>(x + f);
        AddFrame(animation, 0, 0, Width, 50);  // rows 1 .. 49 unchanged
    }
    GifAnimation::Finish(animation);
    ExpectPlaysTheScreens(GifCheck::ReadFile(target_));

    expected_.clear();
    constexpr int Side = 2100;  // more pixels than a frame held whole may have
    UseScreen(Uniform(Side, Side, 3));
    Paint(100, 2000, 1500, 2, 7);
    GifAnimation::TAnimation large;
    GifAnimation::Begin(large, target_.string(), job_, Side, Side);
    AddFrame(large, 0, 0, Side, Side);
    Paint(2000, 0, 2, 2000, 8);
    AddFrame(large, 0, 0, Side, Side);
    AddFrame(large, 2000, 0, 2, 10);
    GifAnimation::Finish(large);
    ExpectPlaysTheScreens(GifCheck::ReadFile(target_));
}

TEST_F(GifAnimationFile, AnAnimationNotFinishedLeavesTheEarlierFileAndNoTemporaryOne)
{
    // Never finished, also after more frames than are held back; and a row source that
    // fails in the middle of a frame.
    for (const int failAt : {-1, 150}) {
        SCOPED_TRACE("failing at row " + std::to_string(failAt));
        {
            GifAnimation::TAnimation animation;
            GifAnimation::Begin(animation, target_.string(), job_, Width, Height);
            for (int f = 0; f < 70; ++f)
                GifAnimation::AddFrame(animation, 0, 0, Width, Height, 4);
            FailAtRow = failAt;
            if (failAt >= 0) {
                EXPECT_THROW(GifAnimation::AddFrame(animation, 0, 0, Width, Height, 4),
                             std::runtime_error);
            }
            EXPECT_EQ(Others().size(), animation.Sink.File.TempPath.empty() ? 0u : 1u);
        }
        EXPECT_EQ(Others(), std::vector<fs::path>{});
        EXPECT_EQ(GifCheck::ReadFile(target_), earlier_);
        FailAtRow = -1;
    }
}

TEST_F(GifAnimationFile, AFolderThatIsMissingIsReportedAtTheStart)
{
    GifAnimation::TAnimation animation;
    const fs::path missing = dir_.Path() / "fehlt" / "lauf.gif";
    try {
        GifAnimation::Begin(animation, missing.string(), job_, Width, Height);
        ADD_FAILURE() << "no error raised";
    } catch (const RunTime::EInOutError& error) {
        EXPECT_NE(std::string(error.what()).find("lauf.gif"), std::string::npos) << error.what();
    }
    EXPECT_EQ(RowsGiven, 0);
}

// Run with the small file systems of tests/run_small_filesystems.sh: a full disk is met by a
// frame or by the end, a read-only one at the start; either way nothing is left.
TEST_F(GifAnimationFile, FullOrReadOnlyFileSystemGivesItsReason)
{
    const char* full = std::getenv("ORBISKOP_FULL_DIR");
    const char* readOnly = std::getenv("ORBISKOP_READONLY_DIR");
    if (full == nullptr || readOnly == nullptr)
        GTEST_SKIP() << "needs the small file systems of run_small_filesystems.sh";
    const struct {
        fs::path folder;
        const char* message;
    } cases[] = {
        {full, "kann nicht geschrieben werden: der Datenträger ist voll"},
        {readOnly, "kann nicht angelegt werden: das Dateisystem ist schreibgeschützt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.string());
        const fs::path target = c.folder / "lauf.gif";
        std::string message;
        try {
            GifAnimation::TAnimation animation;
            GifAnimation::Begin(animation, target.string(), job_, Width, Height);
            for (int f = 0; f < 80; ++f) {
                Screen = Random(Width, Height, 200, 20 + f);
                GifAnimation::AddFrame(animation, 0, 0, Width, Height, 4);
            }
            GifAnimation::Finish(animation);
        } catch (const RunTime::EInOutError& error) {
            message = error.what();
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_FALSE(fs::exists(target));
    }
    EXPECT_EQ(std::vector<fs::path>{fs::path(full) / "filler"},
              std::vector<fs::path>(fs::directory_iterator(full), fs::directory_iterator{}))
        << "the temporary file was left behind";
}
