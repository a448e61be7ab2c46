// The desktop front end: the window system's side of the program on Qt, put in place of the
// defaults as FrontEnd::Current.
#pragma once

namespace DesktopFrontEnd {

// The window, its timer and keys (MainWindow), the input dialog (Eingabe), notices, message
// boxes and text rasterised by Qt; the info text and snapshots in the file system. Needs a
// QGuiApplication (a QApplication for the window) before the first text or window.
void Install();

} // namespace DesktopFrontEnd
