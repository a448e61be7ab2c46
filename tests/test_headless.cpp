// Pictures and animations made without a window. The picture equals the snapshot that the
// program itself writes after as many steps; the animation, read by giflib and played frame
// over frame, shows the canvas of each frame's step pixel for pixel, loops forever, keeps
// its frames in place, makes later frames the tight rectangle of what changed; output names
// that cannot be written are refused before anything is drawn.
#include "desktop/CanvasImage.h"
#include "GifDecoders.h"
#include "ProgramFixture.h"

#include "gif/GifAnimation.h"
#include "desktop/MainWindow.h"
#include "graphics/Delay.h"
#include "platform/Canvas.h"
#include "program/Headless.h"
#include "program/Orbiskop.h"

#include <gtest/gtest.h>

#include <fstream>

using GifCheck::TBytes;
namespace fs = std::filesystem;

namespace {

// The options of a command line, read by the program's own parser.
Options::TOptions Asked(const std::vector<std::string>& arguments)
{
    Options::TOptions options;
    std::string message;
    EXPECT_TRUE(Options::Parse(arguments, options, message)) << message;
    return options;
}

Options::TOptions Asked(Options::TMode mode, const fs::path& file, int width, int height, int steps)
{
    return Asked({mode == Options::TMode::Animation ? "--animation" : "--picture", file.string(),
                  "--size", std::to_string(width) + "x" + std::to_string(height), "--steps",
                  std::to_string(steps)});
}

// The colors of a decoded picture or of a canvas, as 0xRRGGBB per pixel.
using TColors = std::vector<std::uint32_t>;

TColors CanvasColors(const QImage& image)
{
    TColors colors;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colors.push_back(image.pixel(x, y) & 0xFFFFFF);
    return colors;
}

std::uint32_t PaletteColor(const std::vector<std::uint8_t>& palette, int index)
{
    const std::size_t at = 3 * static_cast<std::size_t>(index);
    return static_cast<std::uint32_t>(palette[at]) << 16 | palette[at + 1] << 8 | palette[at + 2];
}

TColors PictureColors(const fs::path& file)
{
    const GifCheck::TDecoded gif = GifCheck::DecodeWithGiflib(GifCheck::ReadFile(file));
    EXPECT_EQ(gif.Error, "") << file;
    TColors colors;
    for (std::uint8_t index : gif.Pixels)
        colors.push_back(PaletteColor(gif.Palette, index));
    return colors;
}

// The first pixel where two pictures differ, or "" when they agree.
std::string FirstDifference(const TColors& expected, const TColors& actual, int width)
{
    if (expected.size() != actual.size())
        return std::to_string(actual.size()) + " pixels instead of " + std::to_string(expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != actual[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "pixel (%zu, %zu) is %06X instead of %06X",
                          i % width, i / width, actual[i], expected[i]);
            return text;
        }
    return "";
}

class OffScreen : public testing::Test {
protected:
    // Without a window the drawing area is the canvas; a window left by another test would
    // lend its size instead.
    void SetUp() override { delete FensterGraf::Grundfenster; }
    void TearDown() override { delete FensterGraf::Grundfenster; }

    GifCheck::ScratchDir dir_;
};

} // namespace

// The window's snapshot with its key line made white: a picture has no keys to press.
TColors WithoutKeyLine(TColors snapshot, int width, const QRect& keys)
{
    int keyPixels = 0;
    for (int y = keys.top(); y <= keys.bottom(); ++y)
        for (int x = keys.left(); x <= keys.right(); ++x) {
            std::uint32_t& pixel = snapshot[static_cast<std::size_t>(y) * width + x];
            keyPixels += pixel != 0xFFFFFF;
            pixel = 0xFFFFFF;
        }
    EXPECT_GT(keyPixels, 500) << "the window's snapshot keeps the key line";
    return snapshot;
}

TEST_F(OffScreen, PictureEqualsTheProgramsSnapshotButForTheKeyLine)
{
    // Past the first revolution, so that sector lines show, with the comparison band.
    constexpr int Steps = 447;
    TestSupport::StartProgram({"0,7"}, 800, 600);
    TestSupport::FirstStart({"j"});  // its tick makes the first step
    Orbiskop::StepDelay = 0;
    for (int i = 1; i < Steps; ++i)
        Orbiskop::ProgramTick();
    Orbiskop::SaveSnapshot();
    const QRect keys = TestSupport::KeyLineArea();
    const TColors snapshot = WithoutKeyLine(PictureColors(fs::current_path() / "orbiskop01.gif"), 800, keys);
    delete FensterGraf::Grundfenster;

    // The label stands where the window has it, the key line's cells are white.
    const Options::TOptions options = Asked({"--picture", (dir_.Path() / "bild.gif").string(), "--steps",
                                             std::to_string(Steps), "--size", "800x600", "--compare", "0,7"});
    EXPECT_EQ(Headless::Run(options), Options::ExitOk);
    EXPECT_EQ(FirstDifference(snapshot, PictureColors(dir_.Path() / "bild.gif"), 800), "");
}

TEST_F(OffScreen, AnimationPlaysTheCanvasOfEachFramesStep)
{
    // 60 steps, a frame every 7: steps 0, 7, ..., 56, and the last one, 60.
    // The black band over the planet makes mixtures of its own.
    const Options::TOptions options = Asked({"--animation", (dir_.Path() / "lauf.gif").string(), "--size",
                                             "400x300", "--steps", "60", "--every", "7", "--delay", "45",
                                             "--compare"});
    std::vector<int> frameSteps;
    std::vector<TColors> expected;
    Headless::SetUpScene(options);
    for (int step = 0; step <= options.Steps; ++step) {
        if (step > 0)
            Headless::Step(1);
        if (step % options.Every == 0 || step == options.Steps) {
            frameSteps.push_back(step);
            expected.push_back(CanvasColors(CanvasImage::View(FensterGraf::Canvas->Image)));
        }
    }

    ASSERT_EQ(Headless::Run(options), Options::ExitOk);
    const GifCheck::TAnimation gif = GifCheck::DecodeAnimationWithGiflib(GifCheck::ReadFile(options.OutputFile));
    ASSERT_EQ(gif.Error, "");
    EXPECT_EQ(gif.Version, "89a");
    EXPECT_EQ(gif.ScreenWidth, 400);
    EXPECT_EQ(gif.ScreenHeight, 300);
    EXPECT_EQ(gif.LoopCount, 0) << "the animation does not loop forever";
    ASSERT_EQ(gif.Frames.size(), frameSteps.size());

    TColors screen(400u * 300u, 0);
    for (std::size_t f = 0; f < gif.Frames.size(); ++f) {
        const GifCheck::TFrame& frame = gif.Frames[f];
        SCOPED_TRACE("frame " + std::to_string(f) + ", step " + std::to_string(frameSteps[f]));
        EXPECT_EQ(frame.Delay, 5);
        EXPECT_EQ(frame.Disposal, 1) << "frames must stay in place";
        EXPECT_FALSE(frame.LocalColorMap);
        if (f == 0) {
            EXPECT_EQ(frame.Transparent, -1);
            EXPECT_EQ(frame.Width * frame.Height, 400 * 300);
        } else {
            EXPECT_LT(frame.Width * frame.Height, 400 * 300 / 2) << "not just what changed";
        }
        // Played over what the frames before left; and each edge of a later frame holds a
        // pixel that changed, so the rectangle is no larger than needed.
        bool edge[4] = {f == 0, f == 0, f == 0, f == 0};
        for (int y = 0; y < frame.Height; ++y)
            for (int x = 0; x < frame.Width; ++x) {
                const int index = frame.Pixels[static_cast<std::size_t>(y) * frame.Width + x];
                if (index == frame.Transparent)
                    continue;
                auto& pixel = screen[static_cast<std::size_t>(frame.Top + y) * 400 + frame.Left + x];
                const auto color = PaletteColor(gif.Palette, index);
                if (color == pixel)
                    continue;
                pixel = color;
                edge[0] |= x == 0, edge[1] |= x == frame.Width - 1;
                edge[2] |= y == 0, edge[3] |= y == frame.Height - 1;
            }
        EXPECT_TRUE(edge[0] && edge[1] && edge[2] && edge[3]) << "the rectangle is not tight";
        EXPECT_EQ(FirstDifference(expected[f], screen, 400), "");
    }
}

TEST(OffScreenDelay, RoundsToHundredthsAndNeverBelowTwo)
{
    const struct {
        int Ms, Hundredths;
    } cases[] = {{40, 4}, {45, 5}, {44, 4}, {25, 3}, {14, 2}, {0, 2}, {-30, 2}, {655350, 65535},
                 {2000000000, 65535}};
    for (const auto& c : cases)
        EXPECT_EQ(GifAnimation::DelayHundredths(c.Ms), c.Hundredths) << c.Ms << " ms";
}

TEST_F(OffScreen, OutputNamesThatCannotBeWrittenAreRefused)
{
    fs::create_directory(dir_.Path() / "ordner");
    ASSERT_TRUE(std::ofstream(dir_.Path() / "datei.txt") << "kein Ordner");
    const struct {
        std::string Name, Problem;  // the problem's text as far as it names it
    } cases[] = {
        {(dir_.Path() / "fehlt" / "bild.gif").string(), "der Ordner oder die Datei fehlt"},
        {(dir_.Path() / "ordner").string(), "der Name gehört einem Ordner"},
        {(dir_.Path() / "ordner").string() + "/", "Name der Datei"},
        {(dir_.Path() / "datei.txt" / "bild.gif").string(), "ein Teil des Pfades ist kein Ordner"},
        {"", "Name der Datei"},
        {(dir_.Path() / "ordner" / "bild.gif").string(), ""},
        {(dir_.Path() / "bild.gif").string(), ""},
    };
    for (const auto& c : cases) {
        const std::string problem = Headless::OutputProblem(c.Name);
        if (c.Problem.empty())
            EXPECT_EQ(problem, "") << c.Name;
        else
            EXPECT_NE(problem.find(c.Problem), std::string::npos) << c.Name << ": " << problem;
    }
}

TEST_F(OffScreen, RefusedOutputWritesNothing)
{
    fs::create_directory(dir_.Path() / "ordner");
    for (Options::TMode mode : {Options::TMode::Picture, Options::TMode::Animation}) {
        for (const fs::path& name : {dir_.Path() / "fehlt" / "bild.gif", dir_.Path() / "ordner"}) {
            EXPECT_EQ(Headless::Run(Asked(mode, name, 320, 240, 10)), Options::ExitBadCommandLine) << name;
        }
    }
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"ordner"});
    EXPECT_TRUE(fs::is_empty(dir_.Path() / "ordner"));
}

TEST_F(OffScreen, NameIsTakenAsTheSystemGaveIt)
{
    const std::string name = (dir_.Path() / "Bahn für Übung.gif").string();
    for (Options::TMode mode : {Options::TMode::Picture, Options::TMode::Animation})
        EXPECT_EQ(Headless::Run(Asked(mode, name, 320, 240, 4)), Options::ExitOk);
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"Bahn für Übung.gif"});
}

// On a 32-bit machine the largest picture exceeds the address space, whatever the memory.
TEST_F(OffScreen, PictureBeyondTheAddressSpaceGetsTheMemoryMessage)
{
    if (sizeof(void*) >= 8)
        GTEST_SKIP() << "a 64-bit address space holds the largest picture";
    testing::internal::CaptureStderr();
    EXPECT_EQ(Headless::Run(Asked(Options::TMode::Picture, dir_.Path() / "bild.gif", 65535, 65535, 1)),
              Options::ExitFailure);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("reicht der Speicher nicht"), std::string::npos) << message;
    EXPECT_TRUE(dir_.Entries().empty());
}
