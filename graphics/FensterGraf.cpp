// The frame's module state, the tick, and the zoom's arithmetic.
#include "graphics/FensterGraf.h"

#include "graphics/KeyQueue.h"
#include "platform/FrontEnd.h"
#include "platform/RunTime.h"
#include "base/Translation.h"

#include <algorithm>
#include <exception>

namespace FensterGraf {

std::string ProgramName;
TProcedure StartProcedure = EmptyProcedure;
TProcedure TickProcedure = EmptyProcedure;
int ZoomRequest = 0;

void EmptyProcedure() {}

void Tick()
{
    try {
        TickProcedure();
    } catch (const std::exception& error) {
        FrontEnd::Current.ShowError(RunTime::ErrorText(error), false);
    } catch (...) {
        FrontEnd::Current.ShowError(Translation::Tr("FensterGraf", "Unbekannter Fehler"), false);
    }
    FrontEnd::Current.ShowTouched(false);
}

int DefaultZoom(int screenHeight)
{
    return std::clamp(screenHeight / 1000, 1, MaxZoom);
}

int LargestZoom(int screenWidth, int screenHeight)
{
    const int across = std::max(screenWidth, 0) / MinPictureWidth, down = std::max(screenHeight, 0) / MinPictureHeight;
    return std::clamp(std::min(across, down), 1, MaxZoom);
}

int ZoomFactor(int request, int screenWidth, int screenHeight)
{
    if (request >= 1 && request <= MaxZoom)
        return request;
    return std::min(DefaultZoom(screenHeight), LargestZoom(screenWidth, screenHeight));
}

std::string ZoomTooLarge(int zoom, int screenWidth, int screenHeight)
{
    const auto text = [](int n) { return std::to_string(n); };
    return Translation::Fill(
        Translation::Tr("FensterGraf", "--zoom %1 ist für diesen Bildschirm (%2 × %3) zu groß: das Bild "
                                       "wäre nur %4 × %5 Bildpunkte groß, es braucht mindestens %6 × %7. "
                                       "Die größte Vergrößerung für diesen Bildschirm ist --zoom %8."),
        {text(zoom), text(screenWidth), text(screenHeight), text(screenWidth / zoom), text(screenHeight / zoom),
         text(MinPictureWidth), text(MinPictureHeight),
         text(LargestZoom(screenWidth, screenHeight))});
}

int Zoomed(int pixels)
{
    return pixels * Zoom;
}

void SetDefaults()
{
    ProgramName = ProgramNameFromPath(RunTime::ParamStr(0));
    StartProcedure = EmptyProcedure;
    TickProcedure = EmptyProcedure;
    KeyQueue.clear();
}

std::string ProgramNameFromPath(const std::string& path)
{
    const std::size_t separator = path.find_last_of('/');
    std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    // Only a dot inside the file name starts an extension; a leading dot names a hidden file.
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

} // namespace FensterGraf
