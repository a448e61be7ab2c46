// Environment settings for the window system, made before the application object exists.
#include "desktop/WindowSystem.h"

#include <QByteArray>
#include <QtGlobal>

namespace Platform {

void PrepareWindowSystem()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArray("1"));
}

} // namespace Platform
