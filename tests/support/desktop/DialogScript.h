// Test support: answers the modal input dialog as a user would, while the code under test
// waits inside it.
#pragma once

#include <string>
#include <vector>

namespace TestSupport {

struct DialogSeen {
    std::string prompt;  // Windows-1252
    std::string preset;  // the text the dialog showed when it opened
    bool presetSelected = false;
};

// The next dialogs shown get these answers (Windows-1252), one each, confirmed with OK.
// Replaces any answers still pending and forgets the dialogs seen so far.
void AnswerDialogs(std::vector<std::string> answers);
const std::vector<DialogSeen>& DialogsSeen();
std::size_t PendingAnswers();

} // namespace TestSupport
