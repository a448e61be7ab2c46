// Environment settings for the window system, made before the application object exists,
// and the display's colour depth and the loss of its connection as Qt reports them.
#include "desktop/WindowSystem.h"

#include <QByteArray>
#include <QScreen>
#include <QString>
#include <QtGlobal>

namespace Platform {

void PrepareWindowSystem()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArray("1"));
}

bool ScreenDepthSuffices(const QScreen& screen)
{
    return screen.depth() >= MinScreenDepth;
}

bool SaysDisplayLost(const QString& message)
{
    // The plugins' own words (Qt 6 xcb: "The X11 connection broke (error 1). Did the X11 server
    // die?", or through Xlib "The X11 connection broke: I/O error (code 1)"; wayland: "The
    // Wayland connection broke. Did the Wayland compositor die?", or "... experienced a fatal
    // error: ..."), the only notice Qt gives before it ends the process.
    return message.contains(QLatin1String("The X11 connection broke")) ||
           message.contains(QLatin1String("The Wayland connection broke")) ||
           message.contains(QLatin1String("The Wayland connection experienced a fatal error"));
}

} // namespace Platform
