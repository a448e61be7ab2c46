// The orbit scene on the canvas: labels, mapping, the exclusive-or figures, sector lines and
// the comparison body's band.
#include "DialogScript.h"
#include "ProgramFixture.h"
#include "graphics/FensterGraf.h"
#include "graphics/Kern2Graf.h"
#include "graphics/KernGraf.h"
#include "platform/Win1252.h"
#include "program/Orbiskop.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>

using namespace Orbiskop;

namespace {

QRgb CanvasPixel(int x, int y)
{
    return FensterGraf::Canvas->Image.pixel(x, y) | 0xFF000000u;
}

QRgb IndexColor(int index)
{
    return Platform::ToQRgb(KernGraf::ColorTable[static_cast<std::size_t>(index)]);
}

// The picture without the moving figures: erased in exclusive-or mode, copied, drawn back.
QImage WithoutFigures()
{
    KernGraf::SetPenMode(Platform::pmXor);
    KernGraf::DrawLine(SunPixelX, SunPixelY, PlanetPixelX, PlanetPixelY, KernGraf::White);
    KernGraf::SetFillColor(255, KernGraf::Yellow, KernGraf::Yellow);
    KernGraf::DrawCircle(PlanetPixelX, PlanetPixelY, 10, 10);
    QImage picture = FensterGraf::Canvas->Image.copy();
    KernGraf::DrawCircle(PlanetPixelX, PlanetPixelY, 10, 10);
    KernGraf::DrawLine(SunPixelX, SunPixelY, PlanetPixelX, PlanetPixelY, KernGraf::White);
    return picture;
}

class Scene : public testing::Test {
protected:
    void SetUp() override { TestSupport::StartProgram(); }

    // A scene set up directly, as the start does after its questions.
    void StartScene(double e, bool compare)
    {
        FirstInit();
        Eccentricity = e;
        CompareCircle = compare;
        StepDelay = 0;
        SetupScene();
    }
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
    int red = TestSupport::CountPixels(WithoutFigures(), KernGraf::LightRed, 0, BottomY - 20);
    for (int step = 1; step <= 480; ++step) {
        OrbitStep();
        const int now = TestSupport::CountPixels(WithoutFigures(), KernGraf::LightRed, 0, BottomY - 20);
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
    QImage previous = WithoutFigures();
    for (int step = 395; step < 425; ++step) {
        OrbitStep();
        const QImage current = WithoutFigures();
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
    };
    for (const Case& c : cases) {
        TestSupport::StartProgram(c.arguments);
        FirstInit();
        EccentricityText = c.typed.empty() ? EccentricityText : c.typed;
        Eccentricity = 0.5;
        SetupScene();
        const QImage scene = FensterGraf::Canvas->Image.copy();

        // The same text drawn by hand where the label belongs.
        KernGraf::ClearScreen();
        Kern2Graf::SetTextAlign(2, 0);
        Kern2Graf::TextAt(RightX - Kern2Graf::CharWidth, BottomY - Kern2Graf::CharHeight,
                          Win1252::FromUtf8("Exzentrizität = ") + c.label, KernGraf::Black);
        const QRect labelArea(RightX - 300, BottomY - 3 * Kern2Graf::CharHeight, 301,
                              3 * Kern2Graf::CharHeight);
        EXPECT_EQ(scene.copy(labelArea), FensterGraf::Canvas->Image.copy(labelArea)) << c.label;
    }
}

} // namespace
