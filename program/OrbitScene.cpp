// The picture of a run: labels, sun, planet, radius vector, trace, sector lines, the
// comparison body and, when asked for, the swept areas. Moving figures are drawn and erased in
// exclusive-or mode; what stays is drawn in copy mode. Nothing is redrawn from a stored copy.
#include "program/Orbiskop.h"

#include "graphics/Delay.h"
#include "graphics/WorldCoordinates.h"
#include "graphics/TextOutput.h"
#include "graphics/Drawing.h"
#include "graphics/Palette.h"
#include "platform/Canvas.h"
#include "platform/RunTime.h"
#include "base/Translation.h"
#include "platform/Win1252.h"

namespace Orbiskop {

int RightX = 0;
int BottomY = 0;
std::string EccentricityText = StartEccentricityText;
bool CompareCircle = false;
std::int32_t StepDelay = StartStepDelay;
bool StepWaits = true;
bool ShowAreas = false;

namespace {

constexpr int SunRadius = 15;         // [pixels]
constexpr int PlanetRadius = 10;      // [pixels]
constexpr int ComparisonRadius = 5;   // [pixels]
constexpr int ViewportMargin = 50;    // [pixels] on each side
constexpr int StepsPerSector = 20;    // 1/20 of a revolution between sector lines

const std::string& HelpLine()
{
    static const std::string text = Win1252::FromUtf8(Translation::Tr(
        "OrbitScene", " \"p\": Pause, \"e\": Einzelschritt, \"Esc\": neue Eingabe, \"Ctrl C\": Abbruch"));
    return text;
}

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


} // namespace

void SetupScene()
{
    using namespace KernGraf;
    const std::string labelText = RunTime::ParamCount() > 0 ? RunTime::ParamStr(1) : EccentricityText;

    InitPalette();
    ClearScreen();

    Kern2Graf::SetTextAlign(2, 0);
    SetPenMode(Platform::pmCopy);
    Kern2Graf::TextAt(RightX - Kern2Graf::CharWidth, BottomY - Kern2Graf::CharHeight,
                      LabelPrefix() + labelText, Black);

    // World window one semi-major axis above and below the centre, equal scales in x and y.
    const double q = static_cast<double>(RightX - 2 * ViewportMargin) /
                     static_cast<double>(BottomY - 2 * ViewportMargin);
    Kern2Graf::SetViewport(ViewportMargin, RightX - ViewportMargin, ViewportMargin,
                           BottomY - ViewportMargin);
    Kern2Graf::SetWorldWindow(-q, q, -1.0, 1.0);

    Kern2Graf::SetTextAlign(0, 0);
    Kern2Graf::TextAt(0, BottomY - Kern2Graf::CharHeight, HelpLine(), LightRed);

    ResetOrbit();
    MoveTo(PlanetPixelX, PlanetPixelY);

    SetPenMode(Platform::pmXor);
    Disc(SunPixelX, SunPixelY, SunRadius, LightBlue);
    Disc(PlanetPixelX, PlanetPixelY, PlanetRadius, Yellow);
    DrawLine(SunPixelX, SunPixelY, PlanetPixelX, PlanetPixelY, White);
}

void OrbitStep()
{
    using namespace KernGraf;
    // Erase the radius vector and the planet: the same figures at the very same positions.
    SetPenMode(Platform::pmXor);
    DrawLine(SunPixelX, SunPixelY, PlanetPixelX, PlanetPixelY, White);
    Disc(PlanetPixelX, PlanetPixelY, PlanetRadius, Yellow);

    SetPenMode(Platform::pmCopy);
    Disc(SunPixelX, SunPixelY, SunRadius, Yellow);
    if (StepCount >= StepsPerRevolution && StepCount % StepsPerSector == 0)
        DrawLine(SunPixelX, SunPixelY, PlanetPixelX, PlanetPixelY, LightRed);

    AdvanceOrbit();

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

    SetPenMode(Platform::pmXor);
    Disc(PlanetPixelX, PlanetPixelY, PlanetRadius, Yellow);
    DrawLine(SunPixelX, SunPixelY, PlanetPixelX, PlanetPixelY, White);

    if (StepWaits)
        FensterGraf::DelayTakingKeys(StepDelay);
}

} // namespace Orbiskop
