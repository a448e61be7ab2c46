/*
 * Feeds scripted answers to the modal input dialog from a timer, which keeps firing in the
 * dialog's own event loop while the code under test waits there. AnswerDialogs fills the queue and
 * starts the timer; a tick that finds the dialog active records what it shows, then enters and
 * confirms one answer. The queue and the record are shared by the whole test binary, so one script
 * runs at a time.
 */
#include "DialogScript.h"

#include "desktop/Eingabe.h"
#include "desktop/QtString.h"
#include "platform/Win1252.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <deque>

namespace TestSupport {
namespace {

std::deque<std::string> Answers;
std::vector<DialogSeen> Seen;
QTimer* Poller = nullptr;

void AnswerOpenDialog()
{
    Eingabe::TEingabeDialog* dialog = Eingabe::EingabeDialog;
    // Answered only once it is the active window, as a user sees it: focused, text selected.
    if (Answers.empty() || !dialog || !dialog->isVisible() ||
        QApplication::activeModalWidget() != dialog || QApplication::activeWindow() != dialog)
        return;
    // Recorded before setText, which replaces the preset and its selection.
    Seen.push_back({QtString::FromQString(dialog->Label1->text()),
                    QtString::FromQString(dialog->Edit->text()),
                    dialog->Edit->selectedText() == dialog->Edit->text()});
    dialog->Edit->setText(QtString::ToQString(Answers.front()));
    // Removed before the click, so that whatever the click runs already finds the next answer in
    // front.
    Answers.pop_front();
    dialog->OKBtn->click();
}

} // namespace

void AnswerDialogs(std::vector<std::string> answers)
{
    Answers.assign(answers.begin(), answers.end());
    Seen.clear();
    if (!Poller) {
        Poller = new QTimer(qApp);
        Poller->setInterval(2);
        QObject::connect(Poller, &QTimer::timeout, AnswerOpenDialog);
    }
    Poller->start();
}

const std::vector<DialogSeen>& DialogsSeen()
{
    return Seen;
}

std::size_t PendingAnswers()
{
    return Answers.size();
}

} // namespace TestSupport
