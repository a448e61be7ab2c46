// The animation writer on its own: frames go to the temporary file as they are added, so
// that its memory does not grow with their number, while the target keeps its earlier
// bytes; the finished file holds the table as it stands at the end (frames may still add
// colors) and plays every frame as giflib and Pillow read it; an animation never finished,
// or one whose row source fails, leaves nothing behind.
#include "GifDecoders.h"
#include "IndexImages.h"

#include "gif/GifAnimation.h"
#include "platform/RunTime.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using namespace IndexImages;
using GifCheck::TBytes;
namespace fs = std::filesystem;

namespace {

constexpr int Width = 400, Height = 300;

// The "screen" the frames show: random indices below 200, so that the data of a frame is
// larger than the sink's buffer; the row source counts the rows it gave.
const TImage& Screen()
{
    static const TImage screen = Random(Width, Height, 200, 3);
    return screen;
}
int RowsGiven = 0;
int FailAtRow = -1;  // the row source throws when asked for this row

void ScreenRow(int x, int y, int count, std::uint8_t* row)
{
    if (y == FailAtRow)
        throw std::runtime_error("source gone");
    ++RowsGiven;
    for (int c = 0; c < count; ++c)
        row[c] = Screen().At(x + c, y);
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

    GifCheck::ScratchDir dir_;
    const fs::path target_ = dir_.Path() / "lauf.gif";
    const TBytes earlier_ = TBytes(5000, 0xA5);
    GIF::TGifPalette palette_;
    GifAnimation::TJob job_;
};

} // namespace

TEST_F(GifAnimationFile, FramesGoToTheTemporaryFileAndTheTableIsWrittenAtTheEnd)
{
    GifAnimation::TAnimation animation;
    GifAnimation::Begin(animation, target_.string(), job_, Width, Height);
    ASSERT_EQ(Others().size(), 1u) << "no temporary file beside the target";
    const fs::path temporary = Others()[0];
    // Whole frames and small ones; each whole frame's data is larger than any buffer the
    // writer may keep, so the temporary file must grow with each.
    std::uintmax_t before = fs::file_size(temporary);
    for (int f = 0; f < 4; ++f) {
        GifAnimation::AddFrame(animation, 0, 0, Width, Height, 7, -1);
        GifAnimation::AddFrame(animation, 10 * f, 20, 30, 40, 3, 199);
        const std::uintmax_t now = fs::file_size(temporary);
        EXPECT_GT(now, before + 50000) << "frame " << f << " stayed in memory";
        before = now;
        EXPECT_EQ(GifCheck::ReadFile(target_), earlier_) << "the target changed before the end";
    }
    // A color that a frame brought: the table in the file is the one at the end.
    palette_[199] = {1, 2, 3};
    GifAnimation::Finish(animation);
    EXPECT_EQ(Others(), std::vector<fs::path>{}) << "the temporary file is left";
    EXPECT_EQ(RowsGiven, 4 * (Height + 40));

    const GifCheck::TAnimation gif = GifCheck::DecodeAnimationWithGiflib(GifCheck::ReadFile(target_));
    ASSERT_EQ(gif.Error, "");
    EXPECT_EQ(gif.Version, "89a");
    EXPECT_EQ(gif.LoopCount, 0);
    ASSERT_EQ(gif.Palette.size(), 768u);
    EXPECT_EQ(gif.Palette[3 * 199], 1);
    EXPECT_EQ(gif.Palette[3 * 199 + 2], 3);
    EXPECT_EQ(gif.Palette[3 * 5 + 1], palette_[5].Green);
    ASSERT_EQ(gif.Frames.size(), 8u);
    for (std::size_t f = 0; f < gif.Frames.size(); ++f) {
        const GifCheck::TFrame& frame = gif.Frames[f];
        SCOPED_TRACE("frame " + std::to_string(f));
        const bool whole = f % 2 == 0;
        EXPECT_EQ(frame.Left, whole ? 0 : 10 * static_cast<int>(f / 2));
        EXPECT_EQ(frame.Width, whole ? Width : 30);
        EXPECT_EQ(frame.Delay, whole ? 7 : 3);
        EXPECT_EQ(frame.Transparent, whole ? -1 : 199);
        EXPECT_EQ(frame.Disposal, 1);
        for (int y = 0; y < frame.Height; ++y)
            for (int x = 0; x < frame.Width; ++x)
                ASSERT_EQ(frame.Pixels[static_cast<std::size_t>(y) * frame.Width + x],
                          Screen().At(frame.Left + x, frame.Top + y))
                    << x << ", " << y;
    }

    const GifCheck::TPillowDecoded pil = GifCheck::DecodeWithPillow(target_);
    ASSERT_EQ(pil.Error, "");
    EXPECT_EQ(pil.Frames, 8);
    EXPECT_EQ(pil.Width, Width);
}

TEST_F(GifAnimationFile, AnAnimationNotFinishedLeavesTheEarlierFileAndNoTemporaryOne)
{
    // Never finished; and a row source that fails in the middle of a frame.
    for (const int failAt : {-1, 150}) {
        SCOPED_TRACE("failing at row " + std::to_string(failAt));
        {
            GifAnimation::TAnimation animation;
            GifAnimation::Begin(animation, target_.string(), job_, Width, Height);
            for (int f = 0; f < 3; ++f)
                GifAnimation::AddFrame(animation, 0, 0, Width, Height, 4, -1);
            FailAtRow = failAt;
            if (failAt >= 0) {
                EXPECT_THROW(GifAnimation::AddFrame(animation, 0, 0, Width, Height, 4, -1),
                             std::runtime_error);
            }
            EXPECT_EQ(Others().size(), failAt >= 0 ? 0u : 1u);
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
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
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
            for (int f = 0; f < 10; ++f)
                GifAnimation::AddFrame(animation, 0, 0, Width, Height, 4, -1);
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
