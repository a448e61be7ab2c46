// The picture of a run: labels, sun, planet, radius vector, trace, sector lines, the
// comparison body and, when asked for, the swept areas. Moving figures are drawn and erased in
// exclusive-or mode; what stays is drawn in copy mode. Nothing is redrawn from a stored copy.
#include "program/OrbitScene.h"

#include "program/RunControl.h"

#include "graphics/Delay.h"
#include "graphics/WorldCoordinates.h"
#include "graphics/TextOutput.h"
#include "graphics/Drawing.h"
#include "graphics/Palette.h"
#include "platform/Canvas.h"
#include "platform/CanvasText.h"
#include "platform/RunTime.h"
#include "base/Translation.h"
#include "platform/Win1252.h"
#include "program/Bodies.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace Orbiskop {

int RightX = 0;
int BottomY = 0;
std::string EccentricityText = StartEccentricityText;
bool CompareCircle = false;
std::int32_t StepDelay = StartStepDelay;
bool StepWaits = true;
bool ShowAreas = false;
bool ShowKeyLine = true;
bool ShowVelocity = false;

const std::string& HelpLine()
{
    static const std::string text = Win1252::FromUtf8(Translation::Tr(
        "OrbitScene", " \"p\": Pause, \"e\": Einzelschritt, \"Esc\": neue Eingabe, \"Ctrl C\": Abbruch"));
    return text;
}

namespace {

constexpr int SunRadius = 15;         // [pixels]
constexpr int PlanetRadius = 10;      // [pixels]
constexpr int ComparisonRadius = 5;   // [pixels]
constexpr int ViewportMargin = 50;    // [pixels] on each side
constexpr int StepsPerSector = 20;    // 1/20 of a revolution between sector lines

const std::string& LabelPrefix()
{
    static const std::string text = Win1252::FromUtf8(Translation::Tr("OrbitScene", "Exzentrizität = "));
    return text;
}

void Disc(int x, int y, int radius, int color)
{
    KernGraf::SetFillColor(255, color, color);
    KernGraf::DrawCircle(x, y, radius, radius);
}

int TextWidth(const std::string& text)
{
    return Platform::TextWidth(*SharedCanvas::Canvas, text);
}

// --- the velocity arrow ---

constexpr int LongestHead = 12;  // [pixels] of the head along the arrow

// The pixels of the arrow as it stands on the screen, each once: drawing them in
// exclusive-or mode a second time erases it, also where shaft and head meet.
std::vector<TPixel> ArrowPixels;

void AddLine(double x1, double y1, double x2, double y2, std::vector<TPixel>& pixels)
{
    const int ax = static_cast<int>(std::lround(x1)), ay = static_cast<int>(std::lround(y1));
    const int bx = static_cast<int>(std::lround(x2)), by = static_cast<int>(std::lround(y2));
    const int n = std::max(std::abs(bx - ax), std::abs(by - ay));
    for (int t = 0; t <= n; ++t) {
        const double f = n == 0 ? 0.0 : static_cast<double>(t) / n;
        pixels.push_back({static_cast<int>(std::lround(ax + f * (bx - ax))),
                          static_cast<int>(std::lround(ay + f * (by - ay)))});
    }
}

} // namespace

double ArrowLength()
{
    // Vis-viva with the semi-major axis 1 and the gravitational parameter 1:
    // v^2 = 2/r - 1/a, the largest at the perihelion r = 1 - |e|: (1 + |e|) / (1 - |e|).
    const double e = std::fabs(Eccentricity);
    const double speed2 = std::max(2.0 / Radius - 1.0 / SemiMajorAxis, 0.0);
    const double fastest2 = (1.0 + e) / (1.0 - e);
    return LongestArrowShare * (BottomY + 1) * std::sqrt(speed2 / fastest2);
}

namespace {

// The arrow of the planet's present place: from its centre along its direction of motion,
// the tangent of the ellipse, which in world coordinates points along (-sin nu, e + cos nu).
void PlaceArrow()
{
    ArrowPixels.clear();
    if (!ShowVelocity)
        return;
    const double length = ArrowLength();
    double dx = -std::sin(TrueAnomaly), dy = -(Eccentricity + std::cos(TrueAnomaly));  // y down
    const double norm = std::hypot(dx, dy);
    if (!(norm > 0.0) || !std::isfinite(length))
        return;
    dx /= norm;
    dy /= norm;
    const double x = PlanetPixelX, y = PlanetPixelY;
    // A planet mapped to the saturated pixel 2147483647 lies far off any canvas: no arrow,
    // whose pixels would not fit an int.
    constexpr double Far = 1 << 30;
    if (std::fabs(x) > Far || std::fabs(y) > Far)
        return;
    const double tipX = x + length * dx, tipY = y + length * dy;
    AddLine(x, y, tipX, tipY, ArrowPixels);
    // A head a quarter of the arrow long (at least 3, at most LongestHead pixels, never longer
    // than the arrow), half as wide each way: its corners lie nearer the centre than the tip.
    const double head = std::min({length, std::max(3.0, length / 4.0), double{LongestHead}});
    const double backX = tipX - head * dx, backY = tipY - head * dy;
    AddLine(tipX, tipY, backX - head / 2 * dy, backY + head / 2 * dx, ArrowPixels);
    AddLine(tipX, tipY, backX + head / 2 * dy, backY - head / 2 * dx, ArrowPixels);
    const auto before = [](TPixel a, TPixel b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; };
    const auto same = [](TPixel a, TPixel b) { return a.X == b.X && a.Y == b.Y; };
    std::sort(ArrowPixels.begin(), ArrowPixels.end(), before);
    ArrowPixels.erase(std::unique(ArrowPixels.begin(), ArrowPixels.end(), same), ArrowPixels.end());
}

} // namespace

void SetupScene()
{
    using namespace KernGraf;
    // As typed, but a body's name shows its value and its name in the language of the run.
    const std::string labelText =
        Bodies::LabelText(RunTime::ParamCount() > 0 ? RunTime::ParamStr(1) : EccentricityText);

    InitPalette();
    ClearScreen();

    // The label ends one character before the right edge, on the key line's row; where the
    // key line would reach into it (narrow pictures), one row higher.
    const std::string label = LabelPrefix() + labelText;
    int labelBottom = BottomY - Kern2Graf::CharHeight;
    if (ShowKeyLine && TextWidth(HelpLine()) > RightX - Kern2Graf::CharWidth - TextWidth(label))
        labelBottom -= Kern2Graf::CharHeight;
    Kern2Graf::SetTextAlign(2, 0);
    SetPenMode(Platform::pmCopy);
    Kern2Graf::TextAt(RightX - Kern2Graf::CharWidth, labelBottom, label, Black);

    // World window one semi-major axis above and below the centre, equal scales in x and y.
    const double q = static_cast<double>(RightX - 2 * ViewportMargin) /
                     static_cast<double>(BottomY - 2 * ViewportMargin);
    Kern2Graf::SetViewport(ViewportMargin, RightX - ViewportMargin, ViewportMargin,
                           BottomY - ViewportMargin);
    Kern2Graf::SetWorldWindow(-q, q, -1.0, 1.0);

    Kern2Graf::SetTextAlign(0, 0);
    if (ShowKeyLine)
        Kern2Graf::TextAt(0, BottomY - Kern2Graf::CharHeight, HelpLine(), LightRed);

    ResetOrbit();
    PlaceArrow();
    MoveTo(PlanetPixelX, PlanetPixelY);

    SetPenMode(Platform::pmXor);
    Disc(SunPixelX, SunPixelY, SunRadius, LightBlue);
    ToggleMovingFigures();
}

void ToggleMovingFigures()
{
    using namespace KernGraf;
    SetPenMode(Platform::pmXor);
    Disc(PlanetPixelX, PlanetPixelY, PlanetRadius, Yellow);
    DrawLine(SunPixelX, SunPixelY, PlanetPixelX, PlanetPixelY, White);
    ToggleVelocityArrow();
}

void ToggleVelocityArrow()
{
    using namespace KernGraf;
    if (ArrowPixels.empty())
        return;
    SetPenMode(Platform::pmXor);
    SetPenWidth(1);
    for (const TPixel& pixel : ArrowPixels)
        DrawLine(pixel.X, pixel.Y, pixel.X, pixel.Y, LightGreen);  // magenta on white
}

void OrbitStep()
{
    using namespace KernGraf;
    // Erase the planet, the radius vector and the arrow: the same figures at the very same
    // positions.
    ToggleMovingFigures();

    SetPenMode(Platform::pmCopy);
    Disc(SunPixelX, SunPixelY, SunRadius, Yellow);
    if (StepCount >= StepsPerRevolution && StepCount % StepsPerSector == 0)
        DrawLine(SunPixelX, SunPixelY, PlanetPixelX, PlanetPixelY, LightRed);

    AdvanceOrbit();
    PlaceArrow();

    // The area this step swept: the triangle sun, previous position (the trace's current
    // point), new position, in its sector's color. It goes behind what is drawn, so the sun,
    // the trace, the sector lines and the band keep their pixels, and in later revolutions
    // the first fill stays. The exclusive-or figures are erased at this point and drawn
    // over it afterwards, so their next erase gives it back.
    if (ShowAreas) {
        const int sector = (StepCount - 1) / StepsPerSector;  // steps 1..20 sweep the first one
        FillTriangleBehind(SunPixelX, SunPixelY, CurrentPoint.X, CurrentPoint.Y, PlanetPixelX,
                           PlanetPixelY, AreaColors[sector % 2]);
    }

    SetPenMode(Platform::pmCopy);
    LineTo(PlanetPixelX, PlanetPixelY, Blue);
    SetPenWidth(1);

    // The comparison disc stays, so it goes down before the exclusive-or figures: the next
    // step's erase then gives back the disc under them, and the band stays black.
    if (CompareCircle) {
        SetPenMode(Platform::pmCopy);
        const TPixel body = FindComparisonBody();
        Disc(body.X, body.Y, ComparisonRadius, Black);
    }

    ToggleMovingFigures();

    if (StepWaits)
        FensterGraf::DelayTakingKeys(StepDelay);
}

} // namespace Orbiskop
