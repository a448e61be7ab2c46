// Runs the tests inside a QApplication on the offscreen platform (unless a platform is set),
// with the desktop front end in place and a private runtime folder of their own unless one is
// set (Qt warns without one).
#include "EmulatedDeathTests.h"
#include "desktop/DesktopFrontEnd.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform says, for every window, that it cannot raise it or pass on size
// hints, which no test needs; every other message is passed on as Qt would print it.
void DropOffscreenLimits(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support ")))
        return;
    qtHandler(type, context, text);
}

} // namespace

int main(int argc, char** argv)
{
    qtHandler = qInstallMessageHandler(DropOffscreenLimits);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A temporary folder is made for the owner alone, as Qt wants a runtime folder to be.
    std::unique_ptr<QTemporaryDir> runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeDir = std::make_unique<QTemporaryDir>();
        if (runtimeDir->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
    }
    const int emulatorWords = EmulatedDeathTests::PutEmulatorInFront(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    argc -= emulatorWords;
    argv += emulatorWords;
    // Death tests re-run this binary instead of forking a process that holds Qt's state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QApplication app(argc, argv);
    DesktopFrontEnd::Install();
    return RUN_ALL_TESTS();
}
