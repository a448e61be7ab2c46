// The library's start-up order of module defaults, in one place.
#include "graphics/GrafLibrary.h"

#include "graphics/FensterGraf.h"
#include "graphics/WorldCoordinates.h"
#include "graphics/TextOutput.h"
#include "graphics/Palette.h"

namespace GrafLibrary {

void SetDefaults()
{
    Kern2Graf::SetTextDefaults();
    Kern2Graf::SetWorldDefaults();
    KernGraf::SetDefaults();
    FensterGraf::SetDefaults();
}

} // namespace GrafLibrary
