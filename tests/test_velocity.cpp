// The velocity arrow (--velocity): it starts at the planet's centre and points along its
// motion; its length follows vis-viva, the same share of the picture's height at every
// perihelion and shorter by (1 - e) / (1 + e) at the aphelion, within a pixel; drawn and
// erased by exclusive-or, nothing of it stays after a step, in the trace, the sector lines,
// the band or the swept areas.
#include "desktop/CanvasImage.h"
#include "desktop/MainWindow.h"
#include "program/Headless.h"
#include "program/Options.h"
#include "program/Orbiskop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

namespace {

using Orbiskop::PlanetPixelX;
using Orbiskop::PlanetPixelY;

class Velocity : public testing::Test {
protected:
    void SetUp() override { delete FensterGraf::Grundfenster; }  // the canvas of a picture

    // The scene of a picture without a window, set up and not yet stepped.
    static void SetUp(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), {"--picture", "unused.gif", "--size", "800x600"});
        Options::TOptions options;
        std::string message;
        ASSERT_TRUE(Options::Parse(arguments, options, message)) << message;
        Headless::SetUpScene(options);
    }
};

const QImage Canvas()
{
    return CanvasImage::View(FensterGraf::Canvas->Image);
}

struct TArrow {
    double Length = 0;      // from the planet's centre to the farthest changed pixel [pixels]
    double TipX = 0, TipY = 0;
    int Pixels = 0;
};

// What the arrow changed: the pixels that differ from the picture without it.
TArrow ArrowOf(const QImage& with, const QImage& without)
{
    TArrow arrow;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y))
                continue;
            ++arrow.Pixels;
            const double dx = x - PlanetPixelX, dy = y - PlanetPixelY;
            if (std::hypot(dx, dy) > arrow.Length) {
                arrow.Length = std::hypot(dx, dy);
                arrow.TipX = dx;
                arrow.TipY = dy;
            }
        }
    return arrow;
}

TEST_F(Velocity, LengthFollowsVisVivaBetweenPerihelionAndAphelion)
{
    const struct {
        const char* text;
        double e;
    } cases[] = {{"0.5", 0.5}, {"0,2056", 0.2056}, {"-0.6", -0.6}, {"0.9", 0.9}, {"0", 0.0}};
    for (const auto& [e, eccentricity] : cases) {
        SCOPED_TRACE(std::string("e = ") + e);
        // The start is the aphelion, half a revolution later the perihelion (mirrored for e < 0).
        double lengths[2] = {};  // at the start, and 200 steps later
        for (const int steps : {0, 200}) {
            SetUp({e});
            Headless::Step(steps);
            const QImage without = Canvas().copy();
            SetUp({e, "--velocity"});
            Headless::Step(std::max(steps - 1, 0));
            const int x = PlanetPixelX, y = PlanetPixelY;  // the place before, or the start
            Headless::Step(steps > 0 ? 1 : 0);
            const QImage with = Canvas().copy();
            const TArrow arrow = ArrowOf(with, without);
            lengths[steps / 200] = arrow.Length;

            // Along the motion: the chord from the step before to the step after, which at
            // the perihelion is parallel to the orbit by symmetry.
            Headless::Step(1);
            const double mx = PlanetPixelX - x, my = PlanetPixelY - y;
            EXPECT_GT((arrow.TipX * mx + arrow.TipY * my) / (std::hypot(mx, my) * arrow.Length), 0.99)
                << "step " << steps;
        }
        const double longest = Orbiskop::LongestArrowShare * 600;
        const double ratio = (1 - std::fabs(eccentricity)) / (1 + std::fabs(eccentricity));
        const double perihelion = eccentricity < 0 ? lengths[0] : lengths[1];
        const double aphelion = eccentricity < 0 ? lengths[1] : lengths[0];
        EXPECT_NEAR(perihelion, longest, 1.0);
        EXPECT_NEAR(aphelion, perihelion * ratio, 1.0);
    }
}

// One number for a whole picture, to compare many steps without keeping their pictures.
std::size_t Digest(const QImage& image)
{
    return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(image.constBits()),
                                                          static_cast<std::size_t>(image.sizeInBytes())));
}

TEST_F(Velocity, NothingOfTheArrowStaysAfterAStep)
{
    // Past the first revolution (sector lines), with the band of the comparison body and the
    // swept areas, whose fill goes behind what is drawn.
    constexpr int Steps = 460;
    const std::vector<std::string> answers = {"0,7", "--compare", "--areas"};
    SetUp(answers);
    std::vector<std::size_t> plain{Digest(Canvas())};
    for (int step = 1; step <= Steps; ++step) {
        Headless::Step(1);
        plain.push_back(Digest(Canvas()));
    }

    std::vector<std::string> withArrow = answers;
    withArrow.push_back("--velocity");
    SetUp(withArrow);
    int faults = 0;
    for (int step = 0; step <= Steps; ++step) {
        if (step > 0)
            Headless::Step(1);
        const std::size_t shown = Digest(Canvas());
        Orbiskop::ToggleVelocityArrow();  // the arrow of this step taken away again
        faults += Digest(Canvas()) != plain[static_cast<std::size_t>(step)];
        EXPECT_NE(Digest(Canvas()), shown) << "the arrow shows at step " << step;
        Orbiskop::ToggleVelocityArrow();
    }
    EXPECT_EQ(faults, 0) << "steps whose picture keeps something of an earlier arrow";
}

} // namespace
