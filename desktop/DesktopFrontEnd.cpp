// Each slot of the front end filled from the desktop unit that does that work.
#include "desktop/DesktopFrontEnd.h"

#include "desktop/Eingabe.h"
#include "desktop/ErrorReport.h"
#include "desktop/MainWindow.h"
#include "desktop/Notices.h"
#include "desktop/QtText.h"
#include "platform/FrontEnd.h"

namespace DesktopFrontEnd {

// Builds the table in a local copy and calls none of the functions it stores, so no window or
// dialog is created here.
void Install()
{
    // Starting from the defaults keeps a working entry in any slot not assigned below.
    FrontEnd::TFrontEnd desktop = FrontEnd::Defaults();
    desktop.ShowTouched = FensterGraf::ShowTouched;
    desktop.SleepUntilKey = FensterGraf::SleepUntilKey;
    desktop.WakeForKey = FensterGraf::WakeForKey;
    desktop.TakeEvents = FensterGraf::TakeEvents;
    desktop.WindowSize = FensterGraf::WindowSize;
    desktop.WindowActive = FensterGraf::MainWindowActive;
    desktop.ActivateWindow = FensterGraf::ActivateMainWindow;
    // Returns only after OK; Abbruch, Esc or closing the dialog halts the program.
    desktop.Ask = Eingabe::Ask;
    desktop.ShowNotice = Notices::Show;
    desktop.HideNotice = Notices::Hide;
    desktop.ShowError = FensterGraf::ShowError;
    desktop.MeasureText = QtText::Measure;
    desktop.DrawText = QtText::Draw;
    // Replaces the whole table at once, after every assignment above.
    FrontEnd::Current = desktop;
}

} // namespace DesktopFrontEnd
