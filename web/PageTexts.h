// The page's own texts (its controls' names, the page at the end of the run) in the language
// of the run, from the program's one catalogue, handed to the page's script as JSON.
#pragma once

#include <string>

namespace PageTexts {

// {"language": "de", "control_pause": "Pause", ...}, UTF-8.
std::string Json();

} // namespace PageTexts
