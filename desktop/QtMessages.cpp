// Qt's message handler of the program: everything Qt says is kept, up to HeldLimit
// messages, and shown only when asked for.
#include "desktop/QtMessages.h"

#include "base/Translation.h"

#include <QByteArray>
#include <cstdio>
#include <string>

namespace QtMessages {
namespace {

std::vector<THeld> Messages;
std::size_t Uncounted = 0;  // messages beyond HeldLimit
TFatalHandler FatalHandler = nullptr;
TWatch Watch = nullptr;

void Keep(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg && FatalHandler != nullptr)
        FatalHandler(Messages, text);
    if (Messages.size() >= HeldLimit && type != QtFatalMsg)
        ++Uncounted;
    else
        Messages.push_back({type, context.category ? context.category : "",
                            qFormatLogMessage(type, context, text)});
    if (type == QtFatalMsg)
        ShowHeld();  // Qt aborts next: what it said is all the user gets
    else if (Watch != nullptr)
        Watch(text);
}

} // namespace

void Hold(TFatalHandler onFatal, TWatch watch)
{
    FatalHandler = onFatal;
    Watch = watch;
    qInstallMessageHandler(Keep);
}

const std::vector<THeld>& Held()
{
    return Messages;
}

void ShowHeld()
{
    for (const THeld& message : Messages)
        std::fprintf(stderr, "%s\n", message.Text.toLocal8Bit().constData());
    if (Uncounted > 0)
        std::fprintf(stderr, "%s\n",
                     Translation::Fill(Translation::Tr("QtMessages", "(%1 weitere Meldungen von Qt)"),
                                       {std::to_string(Uncounted)})
                         .c_str());
    DropHeld();
}

void DropHeld()
{
    Messages.clear();
    Uncounted = 0;
}

} // namespace QtMessages
