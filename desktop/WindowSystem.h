// Settings the window system's connection reads once, when the application object is made:
// PrepareWindowSystem must run before the QApplication exists.
#pragma once

namespace Platform {

// The program repaints small parts of the screen many times a second. Under X, Qt hands
// them over in shared memory by default, and then waits for the server to be done with each
// piece before it paints again: a round trip per repaint, which costs more than sending the
// few kilobytes over the connection. So shared memory is left off, unless the user's
// environment says otherwise (QT_XCB_NO_MITSHM set to anything keeps it as given).
void PrepareWindowSystem();

} // namespace Platform
