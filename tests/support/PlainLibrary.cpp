/*
 * Resets the library's state and prepares one static canvas, reused by every StartCanvas call, as
 * the drawing surface.
 */
#include "PlainLibrary.h"

#include "graphics/FensterGraf.h"
#include "graphics/GrafLibrary.h"
#include "graphics/SharedCanvas.h"

#include <cstdio>

namespace TestSupport {
namespace {

Platform::TCanvas TestCanvas;

} // namespace

void StartCanvas(int width, int height)
{
    GrafLibrary::SetDefaults();
    FensterGraf::ProgramName = "orbiskop";
    SharedCanvas::Zoom = 1;
    SharedCanvas::PrepareCanvas(TestCanvas, width, height);
}

std::string Hex(Platform::TColor color)
{
    char text[16];
    // Pads with zeros to six digits: 255 gives $0000FF.
    std::snprintf(text, sizeof text, "$%06X", static_cast<unsigned>(color));
    return text;
}

} // namespace TestSupport
