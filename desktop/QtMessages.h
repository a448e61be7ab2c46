// Qt's own messages (its warnings about the environment, such as a missing XDG_RUNTIME_DIR
// under su or cron) are held back instead of printed: a run that succeeds shows nothing but
// the program's own words, and one that fails shows them after its own message. A fatal
// message goes to the handler the program set, which ends the process.
#pragma once

#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

namespace QtMessages {

struct THeld {
    QtMsgType Type = QtDebugMsg;
    std::string Category;  // Qt's logging category, such as "qt.qpa.plugin"
    QString Text;          // the message as Qt formats it
};

// Messages kept; later ones are counted, not kept, so a warning repeated on every tick does
// not grow the memory.
constexpr std::size_t HeldLimit = 64;

// Called for a fatal message with what was held before it and the fatal text; it must end
// the process (Qt aborts when it returns).
using TFatalHandler = void (*)(const std::vector<THeld>& held, const QString& fatalText);

// Called for every other message once it is held, with its text as Qt gave it: for messages
// after which Qt ends the process without a fatal one.
using TWatch = void (*)(const QString& text);

// From now on every message of Qt is held; fatal ones go to onFatal (nullptr: held, then
// Qt's abort as usual), every other one after that to watch (nullptr: none).
void Hold(TFatalHandler onFatal = nullptr, TWatch watch = nullptr);
const std::vector<THeld>& Held();
// Writes the held messages to the standard error, as Qt would have written them, and
// forgets them.
void ShowHeld();
// Forgets them: they said nothing the user needs.
void DropHeld();

} // namespace QtMessages
