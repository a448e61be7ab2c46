// The orbit scene on the canvas: labels and their letter shapes, mapping, the exclusive-or figures, sector lines and
// the comparison body's band.
#include "DialogScript.h"
#include "desktop/CanvasImage.h"
#include "GlyphShapes.h"
#include "ProgramFixture.h"
#include "desktop/MainWindow.h"
#include "platform/CanvasText.h"
#include "graphics/WorldCoordinates.h"
#include "graphics/TextOutput.h"
#include "graphics/Drawing.h"
#include "graphics/Palette.h"
#include "platform/Win1252.h"
#include "program/Orbiskop.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <iterator>

using namespace Orbiskop;

namespace {

QRgb CanvasPixel(int x, int y)
{
    return CanvasImage::View(FensterGraf::Canvas->Image).pixel(x, y) | 0xFF000000u;
}

QRgb IndexColor(int index)
{
    return Platform::ToPixel(KernGraf::ColorTable[static_cast<std::size_t>(index)]);
}

// A scene set up directly, as the start does after its questions.
void StartScene(double e, bool compare)
{
    FirstInit();
    Eccentricity = e;
    CompareCircle = compare;
    StepDelay = 0;
    SetupScene();
}

class Scene : public testing::Test {
protected:
    void SetUp() override { TestSupport::StartProgram(); }
};

TEST_F(Scene, MappingFillsTheDrawingAreaWithEqualScales)
{
    StartScene(0.5, false);
    EXPECT_EQ(Kern2Graf::ViewportX1, 50);
    EXPECT_EQ(Kern2Graf::ViewportX2, 973);
    EXPECT_EQ(Kern2Graf::ViewportY1, 50);
    EXPECT_EQ(Kern2Graf::ViewportY2, 717);
    EXPECT_DOUBLE_EQ(Kern2Graf::ScaleX, 333.5);
    EXPECT_DOUBLE_EQ(Kern2Graf::ScaleY, 333.5);
    EXPECT_DOUBLE_EQ(Kern2Graf::WorldX2, 923.0 / 667.0);
}

TEST_F(Scene, FirstStepReplacesTheExclusiveOrSunAndDrawsNoSectorLine)
{
    StartScene(0.5, false);
    const QRgb xorSun = (IndexColor(KernGraf::LightBlue) ^ IndexColor(KernGraf::White)) | 0xFF000000u;
    EXPECT_EQ(CanvasPixel(SunPixelX, SunPixelY - 12), xorSun);
    const int redBefore = TestSupport::CountPixels(KernGraf::LightRed, 0, BottomY - 20);

    OrbitStep();
    EXPECT_EQ(CanvasPixel(SunPixelX, SunPixelY - 12), IndexColor(KernGraf::Yellow));
    EXPECT_EQ(TestSupport::CountPixels(KernGraf::LightRed, 0, BottomY - 20), redBefore);
}

TEST_F(Scene, SectorLinesComeEveryTwentiethStepFromTheSecondRevolution)
{
    StartScene(0.5, false);
    // Counted without the moving figures, which hide what lies under them.
    std::vector<int> stepsWithNewRed;
    int red = TestSupport::CountPixels(TestSupport::WithoutFigures(), KernGraf::LightRed, 0, BottomY - 20);
    for (int step = 1; step <= 480; ++step) {
        OrbitStep();
        const int now = TestSupport::CountPixels(TestSupport::WithoutFigures(), KernGraf::LightRed, 0, BottomY - 20);
        if (now > red)
            stepsWithNewRed.push_back(step);
        red = now;
    }
    EXPECT_EQ(stepsWithNewRed, (std::vector<int>{401, 421, 441, 461}));
}

TEST_F(Scene, MovingFiguresLeaveNothingBehind)
{
    StartScene(0.5, false);
    for (int step = 0; step < 395; ++step)
        OrbitStep();
    const QRgb drawnToStay[] = {IndexColor(KernGraf::Yellow), IndexColor(KernGraf::Blue),
                                IndexColor(KernGraf::LightRed)};
    QImage previous = TestSupport::WithoutFigures();
    for (int step = 395; step < 425; ++step) {
        OrbitStep();
        const QImage current = TestSupport::WithoutFigures();
        for (int y = 0; y < current.height(); ++y)
            for (int x = 0; x < current.width(); ++x) {
                const QRgb now = current.pixel(x, y) | 0xFF000000u;
                if (now == (previous.pixel(x, y) | 0xFF000000u))
                    continue;
                ASSERT_TRUE(std::find(std::begin(drawnToStay), std::end(drawnToStay), now) !=
                            std::end(drawnToStay))
                    << "step " << step + 1 << " left " << std::hex << now << " at " << std::dec
                    << x << "," << y;
            }
        previous = current;
    }
}

TEST_F(Scene, ComparisonBodyLeavesABandOfBlackDiscs)
{
    StartScene(0.5, true);
    std::vector<TPixel> bodies;
    for (int step = 1; step <= 160; ++step) {
        OrbitStep();
        if (step % 40 == 0) {
            // Where the body was drawn in this step, found again from the model's state.
            const double savedE = EccentricAnomaly;
            bodies.push_back(FindComparisonBody());
            EccentricAnomaly = savedE;
        }
    }
    for (const TPixel& body : bodies)
        EXPECT_EQ(CanvasPixel(body.X, body.Y), IndexColor(KernGraf::Black)) << body.X << "," << body.Y;
    EXPECT_GT(TestSupport::CountPixels(KernGraf::Black, 0, BottomY - 20), 160 * 5);
}

// A run of steps steps with the comparison body drawn or not: the picture at the end without
// the moving figures, and where the body stood after each step. The model is asked for the
// body's place after every step either way, so both runs make the very same model calls.
struct BandRun {
    QImage Picture;
    std::vector<TPixel> Bodies;
};

BandRun RunWithComparisonBody(double e, bool drawn, int steps)
{
    TestSupport::StartProgram();
    StartScene(e, drawn);
    BandRun run;
    for (int step = 0; step < steps; ++step) {
        OrbitStep();
        run.Bodies.push_back(FindComparisonBody());  // where this step drew it, if it did
    }
    run.Picture = TestSupport::WithoutFigures();
    return run;
}

// The band's discs in black and over them the sun's disc in red, on white.
QImage BandAndSunMask(const std::vector<TPixel>& bodies)
{
    KernGraf::ClearScreen();
    KernGraf::SetPenMode(Platform::pmCopy);
    KernGraf::SetFillColor(255, KernGraf::Black, KernGraf::Black);
    for (const TPixel& body : bodies)
        KernGraf::DrawCircle(body.X, body.Y, 5, 5);
    KernGraf::SetFillColor(255, KernGraf::LightRed, KernGraf::LightRed);
    KernGraf::DrawCircle(SunPixelX, SunPixelY, 15, 15);
    return CanvasImage::View(FensterGraf::Canvas->Image).copy();
}

// Each disc of the band is drawn before the planet and the radius vector of its step, so the
// exclusive-or erase of the next step gives it back whole. After more than a revolution the
// band is black wherever nothing drawn later in copy mode lies over it, no yellow left by an
// erase remains outside the sun, and everything off the band is what a run without the body
// draws. At e = 0.2 the body and the planet overlap for most of the revolution.
TEST_F(Scene, ComparisonBandStaysBlackUnderTheMovingFigures)
{
    for (const double e : {0.2, 0.5}) {
        SCOPED_TRACE("e = " + std::to_string(e));
        const BandRun plain = RunWithComparisonBody(e, false, 440);
        const BandRun banded = RunWithComparisonBody(e, true, 440);
        ASSERT_EQ(plain.Bodies.size(), banded.Bodies.size());
        for (std::size_t i = 0; i < plain.Bodies.size(); ++i)
            ASSERT_TRUE(plain.Bodies[i].X == banded.Bodies[i].X && plain.Bodies[i].Y == banded.Bodies[i].Y)
                << "step " << i + 1;
        const QImage mask = BandAndSunMask(banded.Bodies);
        const QRgb black = IndexColor(KernGraf::Black), white = IndexColor(KernGraf::White),
                   sun = IndexColor(KernGraf::LightRed), yellow = IndexColor(KernGraf::Yellow);
        int band = 0, blackOnBand = 0, faults = 0;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x) {
                const QRgb where = mask.pixel(x, y) | 0xFF000000u;
                const QRgb with = banded.Picture.pixel(x, y) | 0xFF000000u;
                const QRgb without = plain.Picture.pixel(x, y) | 0xFF000000u;
                bool right = false;
                if (where == black) {  // on the band: black, or a line drawn over it later
                    ++band;
                    blackOnBand += with == black;
                    right = with == black || (with == without && without != white && without != yellow);
                } else if (where == sun) {  // under the sun, which is drawn over the band
                    right = with == without || with == black;
                } else {
                    right = with == without && with != yellow;
                }
                if (!right && ++faults <= 5)
                    ADD_FAILURE() << std::hex << with << " at " << std::dec << x << "," << y << " where "
                                  << (where == black ? "the band" : where == sun ? "the sun" : "nothing")
                                  << " lies; without the body " << std::hex << without;
            }
        EXPECT_EQ(faults, 0);
        EXPECT_GT(blackOnBand, band * 9 / 10) << band << " pixels on the band";
    }
}

// The help line and the label as the scene draws them, letter by letter: every E, P, b and h
// keeps its stem whole. A Courier clone with hairline strokes, which fontconfig puts in for
// "Courier" where fonts-urw-base35 is installed, loses them at this size ("?ause").
TEST_F(Scene, HelpLineAndLabelKeepTheirStems)
{
    StartScene(0.5, false);
    const Platform::TCanvas& canvas = *FensterGraf::Canvas;
    const std::string help =
        " \"p\": Pause, \"e\": Einzelschritt, \"Esc\": neue Eingabe, \"Ctrl C\": Abbruch";
    const std::string label = Win1252::FromUtf8("Exzentrizität = ") + EccentricityText;
    struct Line {
        const std::string& text;
        int left;
        int color;
    } const lines[] = {
        {help, 0, KernGraf::LightRed},
        {label, RightX - Kern2Graf::CharWidth - Platform::TextWidth(canvas, label), KernGraf::Black},
    };
    const int height = Platform::TextHeight(canvas, "T"), top = BottomY - Kern2Graf::CharHeight - height;
    int letters = 0;
    for (const Line& line : lines) {
        const QRgb ink = IndexColor(line.color);
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            if (!std::strchr("EPbh", line.text[i]))
                continue;
            const QRect cell(line.left + Platform::TextWidth(canvas, line.text.substr(0, i)), top,
                             Platform::TextWidth(canvas, line.text.substr(i, 1)), height);
            EXPECT_EQ(TestSupport::StemFault(CanvasImage::View(canvas.Image), cell,
                                             [ink](QRgb pixel) { return (pixel | 0xFF000000u) == ink; }),
                      "")
                << "'" << line.text[i] << "' at " << i << " of \"" << Win1252::ToUtf8(line.text) << '"';
            ++letters;
        }
    }
    EXPECT_EQ(letters, 10);
}

TEST_F(Scene, LabelShowsTheTextAsTyped)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string typed;
        std::string label;
    } const cases[] = {
        {{}, "0,7", "0,7"},
        {{"0.50"}, "", "0.50"},
        {{"+.5"}, "", "+.5"},
        {{"mars"}, "", "0,0934 (Mars)"},
        {{}, "Halleyscher komet", "0,9679 (Halleyscher Komet)"},
    };
    for (const Case& c : cases) {
        TestSupport::StartProgram(c.arguments);
        FirstInit();
        EccentricityText = c.typed.empty() ? EccentricityText : c.typed;
        Eccentricity = 0.5;
        SetupScene();
        const QImage scene = CanvasImage::View(FensterGraf::Canvas->Image).copy();

        // The same text drawn by hand where the label belongs.
        KernGraf::ClearScreen();
        Kern2Graf::SetTextAlign(2, 0);
        Kern2Graf::TextAt(RightX - Kern2Graf::CharWidth, BottomY - Kern2Graf::CharHeight,
                          Win1252::FromUtf8("Exzentrizität = ") + c.label, KernGraf::Black);
        const QRect labelArea(RightX - 300, BottomY - 3 * Kern2Graf::CharHeight, 301,
                              3 * Kern2Graf::CharHeight);
        EXPECT_EQ(scene.copy(labelArea), CanvasImage::View(FensterGraf::Canvas->Image).copy(labelArea)) << c.label;
    }
}

// Where the key line would reach into the label (pictures below about 800 pixels wide), the
// label stands one row higher, right-aligned as before, and both are whole; where they fit,
// and in a picture without the key line, the label keeps its row.
TEST_F(Scene, LabelStaysWholeAboveTheKeyLineOnNarrowPictures)
{
    const std::string& keys = Orbiskop::HelpLine();
    struct Case {
        int width, height;
        const char* argument;
        const char* label;
        bool keyLine;
        bool up;  // the label one row above the key line
    } const cases[] = {
        {640, 480, "0.5", "0.5", true, true},
        {480, 270, "0.5", "0.5", true, true},
        {640, 480, "halley", "0,9679 (Halleyscher Komet)", true, true},
        {480, 270, "0.5", "0.5", false, false},
        {800, 600, "0.5", "0.5", true, false},
        {1024, 768, "Neptun", "0,0086 (Neptun)", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.argument);
        TestSupport::StartProgram({c.argument}, c.width, c.height);
        FirstInit();
        ShowKeyLine = c.keyLine;
        SetupScene();
        const QRect bottom(0, BottomY - 4 * Kern2Graf::CharHeight, RightX + 1, 4 * Kern2Graf::CharHeight + 1);
        const QImage scene = CanvasImage::View(FensterGraf::Canvas->Image).copy(bottom);

        KernGraf::ClearScreen();
        KernGraf::SetPenMode(Platform::pmCopy);
        const std::string label = Win1252::FromUtf8("Exzentrizität = ") + c.label;
        const int labelBottom = BottomY - (c.up ? 2 : 1) * Kern2Graf::CharHeight;
        Kern2Graf::SetTextAlign(2, 0);
        Kern2Graf::TextAt(RightX - Kern2Graf::CharWidth, labelBottom, label, KernGraf::Black);
        Kern2Graf::SetTextAlign(0, 0);
        if (c.keyLine)
            Kern2Graf::TextAt(0, BottomY - Kern2Graf::CharHeight, keys, KernGraf::LightRed);
        EXPECT_EQ(scene, CanvasImage::View(FensterGraf::Canvas->Image).copy(bottom));

        const Platform::TCanvas& canvas = *FensterGraf::Canvas;
        const int labelLeft = RightX - Kern2Graf::CharWidth - Platform::TextWidth(canvas, label);
        EXPECT_GE(labelLeft, 0) << "the label is whole";
        EXPECT_EQ(c.up, c.keyLine && Platform::TextWidth(canvas, keys) > labelLeft) << "moved only where they overlap";
    }
}

} // namespace
