// The message box that shows an error's text, on Qt.
#pragma once

#include <string>

namespace FensterGraf {

// Shows an error's text (UTF-8, as every error carries it) in a German message box that does
// not block the ticks.
void ShowErrorMessage(const std::string& text);
// Shows it in the same box and returns once the box is closed (OK, Esc or the window's
// close); the ticks go on meanwhile.
void ShowErrorMessageAndWait(const std::string& text);

// The front end's ShowError: one of the two above.
void ShowError(const std::string& text, bool wait);

} // namespace FensterGraf
