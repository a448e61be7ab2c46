// The swept areas (--areas), made in the window through the program's own start and ticks,
// and without a window as --picture makes them: after one revolution every filled pixel lies
// in its own sector, the sectors alternate in color, the twenty areas agree within what pixel
// rounding allows, nothing is filled outside the ellipse and nothing is left white inside it;
// the moving figures leave no residue on the fill; the snapshot shows the fill as the screen
// does, and the picture made without a window equals the window's snapshot.
#include "GifDecoders.h"
#include "desktop/CanvasImage.h"
#include "ProgramFixture.h"

#include "DialogScript.h"
#include "LibraryFixture.h"
#include "desktop/MainWindow.h"
#include "graphics/KeyQueue.h"
#include "graphics/WorldCoordinates.h"
#include "graphics/Palette.h"
#include "platform/Canvas.h"
#include "program/Headless.h"
#include "program/Orbiskop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <numeric>
#include <set>
#include <sstream>

using namespace Orbiskop;
using Platform::TColor;
namespace fs = std::filesystem;

namespace {

constexpr int Revolution = 400;  // steps
constexpr int SectorSteps = 20;
constexpr int Sectors = Revolution / SectorSteps;

TColor At(const QImage& image, int x, int y)
{
    return Platform::FromPixel(image.pixel(x, y));
}

TColor Indexed(int index)
{
    return KernGraf::ColorTable[static_cast<std::size_t>(index)];
}

// A run as the test saw it: the picture after its steps, the sun, the planet's pixel at the
// start and after every step, and the ellipse in pixels.
struct TRun {
    QImage Picture;
    TPixel Sun;
    std::vector<TPixel> Path;
    double CentreX = 0, CentreY = 0, A = 0, B = 0;  // [pixels]
};

TPixel Planet()
{
    return {PlanetPixelX, PlanetPixelY};
}

void Finish(TRun& run)
{
    run.Picture = CanvasImage::View(FensterGraf::Canvas->Image).copy();
    run.Sun = {SunPixelX, SunPixelY};
    // The ellipse's centre is the world's origin; its semi-major axis is one world unit.
    run.CentreX = -Kern2Graf::WorldX1 * Kern2Graf::ScaleX + Kern2Graf::ViewportX1;
    run.CentreY = Kern2Graf::WorldY2 * Kern2Graf::ScaleY + Kern2Graf::ViewportY1;
    run.A = Kern2Graf::ScaleX;
    run.B = Kern2Graf::ScaleY * std::sqrt(1 - Eccentricity * Eccentricity);
}

// In the window: the program's start, answered through its dialog, then its own ticks.
TRun InTheWindow(const std::string& e, bool compare, int steps)
{
    TestSupport::StartProgram({e});
    ShowAreas = true;  // as the main sequence sets it for --areas
    TestSupport::AnswerDialogs({compare ? "j" : "n"});
    ProgramStart();
    StepDelay = 0;
    TRun run;
    run.Path.push_back(Planet());
    for (int i = 0; i < steps; ++i) {
        ProgramTick();
        run.Path.push_back(Planet());
    }
    Finish(run);
    return run;
}

// Without a window, as --picture makes it.
TRun WithoutAWindow(const std::string& e, int steps)
{
    delete FensterGraf::Grundfenster;
    Options::TOptions options;
    std::string message;
    EXPECT_TRUE(Options::Parse({"--picture", "bild.gif", "--areas", "--size", "1024x768", e}, options, message));
    Headless::SetUpScene(options);
    TRun run;
    run.Path.push_back(Planet());
    for (int i = 0; i < steps; ++i) {
        Headless::Step(1);
        run.Path.push_back(Planet());
    }
    Finish(run);
    return run;
}

// A pixel shows what lies under the exclusive-or figures: c itself, or c under the planet
// (yellow), the radius vector (white) or both.
bool Shows(TColor pixel, TColor under)
{
    const TColor planet = Indexed(KernGraf::Yellow), vector = Indexed(KernGraf::White);
    for (const TColor over : {TColor{0}, planet, vector, planet ^ vector})
        if (pixel == (under ^ over))
            return true;
    return false;
}

std::int64_t Cross(TPixel o, TPixel a, TPixel p)
{
    return std::int64_t{a.X - o.X} * (p.Y - o.Y) - std::int64_t{a.Y - o.Y} * (p.X - o.X);
}

// Which sectors' closed triangles (sun, previous, next position) hold each pixel centre, as
// a bit per sector, and whether some triangle holds it strictly inside.
struct TSectorMap {
    int Width, Height;
    std::vector<std::uint32_t> Closed;
    std::vector<bool> Strict;

    TSectorMap(const TRun& run)
        : Width(run.Picture.width()), Height(run.Picture.height()),
          Closed(static_cast<std::size_t>(Width) * Height, 0), Strict(Closed.size(), false)
    {
        for (int k = 1; k <= Revolution; ++k) {
            const TPixel s = run.Sun, p = run.Path[k - 1], q = run.Path[k];
            const std::int64_t turn = Cross(s, p, q);
            if (turn == 0)
                continue;
            const int sign = turn > 0 ? 1 : -1;
            for (int y = std::max(std::min({s.Y, p.Y, q.Y}), 0); y <= std::min(std::max({s.Y, p.Y, q.Y}), Height - 1); ++y)
                for (int x = std::max(std::min({s.X, p.X, q.X}), 0); x <= std::min(std::max({s.X, p.X, q.X}), Width - 1); ++x) {
                    const TPixel c{x, y};
                    const std::int64_t e1 = sign * Cross(s, p, c), e2 = sign * Cross(p, q, c), e3 = sign * Cross(q, s, c);
                    if (e1 < 0 || e2 < 0 || e3 < 0)
                        continue;
                    const std::size_t i = static_cast<std::size_t>(y) * Width + x;
                    Closed[i] |= 1u << ((k - 1) / SectorSteps);
                    if (e1 > 0 && e2 > 0 && e3 > 0)
                        Strict[i] = true;
                }
        }
    }
};

// How far the pixels of sector s can lie from the true sector's area pi a b / 20 through
// rounding alone. The sector's outline Q (sun, its 21 positions) has corners on pixels;
// its lattice points L satisfy, by Pick's theorem, area(Q) - B/2 + 1 <= L <= area(Q) + B/2 + 1
// with B the lattice points on its edges; of L, the pixels that other figures cover (C, the
// trace and the sun) show no fill. Moving a corner by its rounding d (at most 1/2 each way)
// changes the area by d x w / 2, w the chord between its neighbours, so area(Q) differs from
// the outline through the true positions by at most the sum of (|w.x| + |w.y|) / 4 (w taken
// one pixel longer each way, for the true positions) and n / 4 for the products of two
// roundings; and that outline lies inside the true sector, short of it by the segments
// between chords and ellipse, each at most the segment of a circle of the ellipse's smallest
// radius of curvature b^2 / a on a chord sqrt 2 longer.
struct TBound {
    double Below, Above;  // the fill may lie this far below and above pi a b / 20
};

TBound SectorBound(const TRun& run, int s, int covered)
{
    std::vector<TPixel> outline{run.Sun};
    for (int k = s * SectorSteps; k <= (s + 1) * SectorSteps; ++k)
        outline.push_back(run.Path[k]);
    const std::size_t n = outline.size();
    double latticeOnEdges = 0, rounding = n / 4.0, segments = 0;
    const double rho = run.B * run.B / run.A;
    for (std::size_t i = 0; i < n; ++i) {
        const TPixel a = outline[i], b = outline[(i + 1) % n], before = outline[(i + n - 1) % n];
        latticeOnEdges += std::gcd(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
        rounding += (std::abs(b.X - before.X) + 1 + std::abs(b.Y - before.Y) + 1) / 4.0;
        if (i >= 1 && i + 1 < n) {  // a chord of the orbit, its true length at most sqrt 2 more
            const double c = std::hypot(b.X - a.X, b.Y - a.Y) + std::sqrt(2.0);
            const double theta = c >= 2 * rho ? std::numbers::pi : 2 * std::asin(c / (2 * rho));
            segments += rho * rho * (theta - std::sin(theta)) / 2;
        }
    }
    return {latticeOnEdges / 2 - 1 + covered + rounding + segments, latticeOnEdges / 2 + 1 + rounding};
}

// Everything the issue of the swept areas asks of one revolution, as failures.
void ExpectSweptAreasOfOneRevolution(const TRun& run)
{
    ASSERT_EQ(run.Path.size(), Revolution + 1u);
    const TSectorMap map(run);
    std::vector<int> filled(Sectors, 0), covered(Sectors, 0);
    int faults = 0;
    auto fault = [&](const std::string& what, int x, int y) {
        if (++faults <= 8)
            ADD_FAILURE() << what << " at " << x << "," << y << ": " << TestSupport::Hex(At(run.Picture, x, y));
    };
    for (int y = 0; y < map.Height; ++y)
        for (int x = 0; x < map.Width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * map.Width + x;
            const TColor pixel = At(run.Picture, x, y);
            const std::uint32_t sectors = map.Closed[i];
            // The sun's disc first: the radius vector over it shows as the planet over white.
            const int dx = x - run.Sun.X, dy = y - run.Sun.Y;
            const bool sun = dx * dx + dy * dy <= 16 * 16;
            int color = -1;
            for (int c = 0; c < 2 && !sun; ++c)
                if (Shows(pixel, AreaColors[c]))
                    color = c;
            if (color >= 0) {
                // In a sector of its color, between the sector's two boundary radii.
                int own = -1;
                for (int s = color; s < Sectors && own < 0; s += 2)
                    if (sectors & (1u << s))
                        own = s;
                if (own < 0)
                    fault("filled outside its sectors", x, y);
                else
                    ++filled[own];
                // Inside the ellipse grown by one pixel: corners lie within 0.71 pixels of it,
                // and the fill within their hull, which the grown ellipse holds.
                const double u = (x - run.CentreX) / (run.A + 1), v = (y - run.CentreY) / (run.B + 1);
                if (u * u + v * v > 1)
                    fault("filled outside the ellipse", x, y);
            } else if (!sun && Shows(pixel, Indexed(KernGraf::White))) {
                if (map.Strict[i])
                    fault("left white inside a step's triangle", x, y);
            } else {
                for (int s = 0; s < Sectors; ++s)
                    covered[s] += (sectors >> s) & 1;
            }
        }
    EXPECT_EQ(faults, 0);

    const double area = std::numbers::pi * run.A * run.B / Sectors;
    std::ostringstream table;
    bool within = true;
    for (int s = 0; s < Sectors; ++s) {
        const TBound bound = SectorBound(run, s, covered[s]);
        const bool good = filled[s] >= area - bound.Below && filled[s] <= area + bound.Above;
        within = within && good;
        table << "sector " << s << ": " << filled[s] << " pixels, " << area << " - " << bound.Below << " + "
              << bound.Above << (good ? "" : "  <- out") << "\n";
    }
    EXPECT_TRUE(within) << table.str();
    if (std::getenv("ORBISKOP_AREA_TABLE"))
        std::printf("%s", table.str().c_str());
}

class SweptAreas : public testing::Test {
protected:
    void TearDown() override { ShowAreas = false; }
};

TEST_F(SweptAreas, OneRevolutionInTheWindow)
{
    for (const std::string e : {"0,5", "0,9"}) {
        SCOPED_TRACE("e = " + e);
        ExpectSweptAreasOfOneRevolution(InTheWindow(e, false, Revolution));
    }
}

TEST_F(SweptAreas, OneRevolutionWithoutAWindow)
{
    for (const std::string e : {"0,5", "0,9", "-0,7"}) {
        SCOPED_TRACE("e = " + e);
        ExpectSweptAreasOfOneRevolution(WithoutAWindow(e, Revolution));
    }
}

// In the second revolution the sector lines fall on the boundaries between the colors: across
// a red pixel (above and below it on a line no steeper than the diagonal, left and right of it
// on a steeper one) the fill shows one color on one side and the other color on the other.
TEST_F(SweptAreas, SectorLinesFallOnTheColorBoundaries)
{
    for (const std::string e : {"0,5", "0,9"}) {
        SCOPED_TRACE("e = " + e);
        const TRun run = InTheWindow(e, false, Revolution + 3 * SectorSteps + 1);  // four lines
        auto fill = [&](int x, int y) {
            for (int c = 0; c < 2; ++c)
                if (Shows(At(run.Picture, x, y), AreaColors[c]))
                    return c;
            return -1;
        };
        int across = 0, faults = 0;
        for (int y = 1; y + 1 < run.Picture.height(); ++y)
            for (int x = 1; x + 1 < run.Picture.width(); ++x) {
                if (At(run.Picture, x, y) != Indexed(KernGraf::LightRed) || y >= BottomY - 30)
                    continue;  // not on a sector line, or in the help line
                const int dx = x - run.Sun.X, dy = y - run.Sun.Y;
                if (dx * dx + dy * dy < 20 * 20)
                    continue;  // where the lines meet at the sun
                // The line this pixel belongs to: the nearest of the four rays.
                double nearest = 1e9;
                bool flat = true;
                for (int k = Revolution; k < Revolution + 4 * SectorSteps; k += SectorSteps) {
                    const TPixel end = run.Path[k];
                    const double length = std::hypot(end.X - run.Sun.X, end.Y - run.Sun.Y);
                    const double distance = std::abs(static_cast<double>(Cross(run.Sun, end, {x, y}))) / length;
                    if (distance < nearest) {
                        nearest = distance;
                        flat = std::abs(end.X - run.Sun.X) >= std::abs(end.Y - run.Sun.Y);
                    }
                }
                const int a = flat ? fill(x, y - 1) : fill(x - 1, y), b = flat ? fill(x, y + 1) : fill(x + 1, y);
                if (a < 0 || b < 0)
                    continue;  // the trace, the planet or another line beside it
                ++across;
                if (a == b && ++faults <= 5)
                    ADD_FAILURE() << "one color on both sides of the sector line at " << x << "," << y;
            }
        EXPECT_EQ(faults, 0);
        EXPECT_GT(across, 4 * 100) << "red pixels with fill on both sides";
    }
}

// The scene with the comparison body, every tenth step of 440 without the moving figures.
std::vector<QImage> BandRun(double e, bool areas)
{
    TestSupport::StartProgram({}, 640, 480);
    ShowAreas = areas;
    FirstInit();
    Eccentricity = e;
    CompareCircle = true;
    StepDelay = 0;
    SetupScene();
    std::vector<QImage> pictures;
    for (int step = 1; step <= 440; ++step) {
        OrbitStep();
        if (step % 10 == 0)
            pictures.push_back(TestSupport::WithoutFigures());
    }
    return pictures;
}

// With the areas the picture is the one without them where some white pixels show a fill
// instead: the fill lies behind the sun, the trace, the sector lines and the band, and the
// planet, the radius vector and the comparison body moving over it leave nothing behind. At
// e = 0.2 the body and the planet overlap for most of the revolution.
TEST_F(SweptAreas, FiguresOverTheFillLeaveNoResidue)
{
    for (const double e : {0.2, 0.9}) {
        SCOPED_TRACE("e = " + std::to_string(e));
        const std::vector<QImage> plain = BandRun(e, false), filled = BandRun(e, true);
        ASSERT_EQ(plain.size(), filled.size());
        const TColor white = Indexed(KernGraf::White);
        int faults = 0;
        for (std::size_t f = 0; f < plain.size(); ++f) {
            std::size_t fill = 0;
            for (int y = 0; y < plain[f].height(); ++y)
                for (int x = 0; x < plain[f].width(); ++x) {
                    const TColor without = At(plain[f], x, y), with = At(filled[f], x, y);
                    if (with == without)
                        continue;
                    if (without == white && (with == AreaColors[0] || with == AreaColors[1])) {
                        ++fill;
                        continue;
                    }
                    if (++faults <= 5)
                        ADD_FAILURE() << "step " << 10 * (f + 1) << ": " << TestSupport::Hex(with) << " at " << x
                                      << "," << y << " where the picture without areas shows "
                                      << TestSupport::Hex(without);
                }
            EXPECT_GT(fill, 0u) << "step " << 10 * (f + 1);
        }
        EXPECT_EQ(faults, 0);
    }
}

using TColors = std::vector<TColor>;

TColors Colors(const QImage& image)
{
    TColors colors;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colors.push_back(At(image, x, y));
    return colors;
}

// The colors of a GIF file as giflib decodes it, as TColor, and the palette entries used.
TColors PictureColors(const fs::path& file, std::set<int>* used = nullptr)
{
    const GifCheck::TDecoded gif = GifCheck::DecodeWithGiflib(GifCheck::ReadFile(file));
    EXPECT_EQ(gif.Error, "") << file;
    TColors colors;
    for (const std::uint8_t index : gif.Pixels) {
        const std::size_t at = 3u * index;
        colors.push_back(TColor{gif.Palette[at]} | TColor{gif.Palette[at + 1]} << 8 | TColor{gif.Palette[at + 2]} << 16);
        if (used)
            used->insert(index);
    }
    return colors;
}

std::string FirstDifference(const TColors& expected, const TColors& actual, int width)
{
    if (expected.size() != actual.size())
        return std::to_string(actual.size()) + " pixels instead of " + std::to_string(expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != actual[i])
            return "pixel " + std::to_string(i % width) + "," + std::to_string(i / width) + " is " +
                   TestSupport::Hex(actual[i]) + " instead of " + TestSupport::Hex(expected[i]);
    return "";
}

// The key s during a run with the areas writes the screen pixel for pixel: the fills and
// their mixtures with the moving figures take spare entries of the palette. The picture
// made without a window after as many steps, with the same answers, is that snapshot.
TEST_F(SweptAreas, SnapshotEqualsTheScreenAndThePictureWithoutAWindow)
{
    constexpr int Steps = 447;  // past the first revolution: sector lines over the fill
    TestSupport::StartProgram({"0,7"}, 800, 600);
    ShowAreas = true;
    TestSupport::FirstStart({"j"});  // its tick makes the first step
    StepDelay = 0;
    for (int i = 1; i < Steps; ++i)
        ProgramTick();
    const TColors screen = Colors(CanvasImage::View(FensterGraf::Canvas->Image));
    SaveSnapshot();
    std::set<int> used;
    const TColors snapshot = PictureColors(fs::current_path() / "orbiskop01.gif", &used);
    EXPECT_EQ(FirstDifference(screen, snapshot, 800), "");
    int spares = 0;
    for (const int index : used)
        spares += index >= 16;
    EXPECT_GE(spares, 4) << "the fills and the figures over them";
    const QRect keys = TestSupport::KeyLineArea();
    delete FensterGraf::Grundfenster;

    GifCheck::ScratchDir dir;
    Options::TOptions options;
    std::string message;
    ASSERT_TRUE(Options::Parse({"--picture", (dir.Path() / "bild.gif").string(), "--steps", std::to_string(Steps),
                                "--size", "800x600", "--compare", "--areas", "0,7"},
                               options, message));
    EXPECT_EQ(Headless::Run(options), Options::ExitOk);
    // The picture has no key line: its cells are white.
    TColors withoutKeys = snapshot;
    for (int y = keys.top(); y <= keys.bottom(); ++y)
        for (int x = keys.left(); x <= keys.right(); ++x)
            withoutKeys[static_cast<std::size_t>(y) * 800 + x] = 0xFFFFFF;
    EXPECT_EQ(FirstDifference(withoutKeys, PictureColors(dir.Path() / "bild.gif"), 800), "");
}

// The animation with the areas, played frame over frame as giflib reads it, shows the canvas
// of each frame's step, the fills and their mixtures with the figures in its one palette.
TEST_F(SweptAreas, AnimationPlaysTheFillOfEachFramesStep)
{
    delete FensterGraf::Grundfenster;
    GifCheck::ScratchDir dir;
    Options::TOptions options;
    std::string message;
    ASSERT_TRUE(Options::Parse({"--animation", (dir.Path() / "lauf.gif").string(), "--size", "400x300",
                                "--steps", "60", "--every", "7", "--areas", "0,8"},
                               options, message));
    std::vector<TColors> expected;
    Headless::SetUpScene(options);
    for (int step = 0; step <= options.Steps; ++step) {
        if (step > 0)
            Headless::Step(1);
        if (step % options.Every == 0 || step == options.Steps)
            expected.push_back(Colors(CanvasImage::View(FensterGraf::Canvas->Image)));
    }
    ASSERT_EQ(Headless::Run(options), Options::ExitOk);
    const GifCheck::TAnimation gif = GifCheck::DecodeAnimationWithGiflib(GifCheck::ReadFile(options.OutputFile));
    ASSERT_EQ(gif.Error, "");
    ASSERT_EQ(gif.Frames.size(), expected.size());
    TColors screen(400u * 300u, 0);
    for (std::size_t f = 0; f < gif.Frames.size(); ++f) {
        GifCheck::PlayFrame(gif.Frames[f], 400, screen, [&gif](int index) {
            const std::size_t at = 3u * static_cast<std::size_t>(index);
            return TColor{gif.Palette[at]} | TColor{gif.Palette[at + 1]} << 8 | TColor{gif.Palette[at + 2]} << 16;
        });
        EXPECT_EQ(FirstDifference(expected[f], screen, 400), "") << "frame " << f;
    }
}

// Esc and a new input start the fill afresh: a run at e = 0.5 with the band, then Esc and
// the answers 0,9 and n, shows after 30 steps what a run started with those answers shows.
TEST_F(SweptAreas, NewInputStartsTheFillAfresh)
{
    auto picture = [](bool earlierRun) {
        TestSupport::StartProgram({}, 640, 480);
        ShowAreas = true;
        if (earlierRun) {
            TestSupport::FirstStart({"0,5", "j"});
            StepDelay = 0;
            for (int i = 1; i < 150; ++i)
                ProgramTick();
            TestSupport::AnswerDialogs({"0,9", "n"});
            FensterGraf::KeyQueue += "\x1b";
            ProgramTick();  // the new scene and its first step
        } else {
            TestSupport::FirstStart({"0,9", "n"});
        }
        StepDelay = 0;
        for (int i = 1; i < 30; ++i)
            ProgramTick();
        EXPECT_EQ(StepCount, 30);
        return Colors(CanvasImage::View(FensterGraf::Canvas->Image));
    };
    const TColors fresh = picture(false);
    EXPECT_EQ(FirstDifference(fresh, picture(true), 640), "");
}

} // namespace
