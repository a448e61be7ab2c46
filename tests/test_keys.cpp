// Key events sent to the real window become key codes in the queue.
#include "LibraryFixture.h"
#include "desktop/Eingabe.h"
#include "desktop/MainWindow.h"
#include "graphics/KeyQueue.h"
#include "desktop/ErrorReport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

#include <QTest>
#include <gtest/gtest.h>

using namespace FensterGraf;

namespace {

class Keys : public testing::Test {
protected:
    void SetUp() override { TestSupport::StartLibrary(); }
};

std::string Queued()
{
    // Reading empties the queue, so each case starts without codes left by the one before.
    std::string codes;
    while (KeyPressed())
        codes.push_back(static_cast<char>(ReadKey()));
    return codes;
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::string codes;
    const char* text = nullptr;  // the event's text where Qt Test would not make it
};

TEST_F(Keys, EventsGiveTheirCodes)
{
    // The function keys are checked at both ends of their ranges: 1 and 12 plain, 28 and 39 with
    // Shift, just past Esc at 27. Ctrl or Alt silences them, whereas an arrow keeps its code with
    // Shift or Ctrl. An empty string means that the event must queue nothing.
    const KeyCase cases[] = {
        {"F1", Qt::Key_F1, Qt::NoModifier, "\x01"},
        {"F12", Qt::Key_F12, Qt::NoModifier, "\x0c"},
        {"Shift+F1", Qt::Key_F1, Qt::ShiftModifier, "\x1c"},
        {"Shift+F12", Qt::Key_F12, Qt::ShiftModifier, "\x27"},
        {"Ctrl+F1", Qt::Key_F1, Qt::ControlModifier, ""},
        {"Alt+F1", Qt::Key_F1, Qt::AltModifier, ""},
        {"Ctrl+Shift+F1", Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier, ""},
        {"Left", Qt::Key_Left, Qt::NoModifier, "\x0d"},
        {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, "\x0d"},
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, "\x0e"},
        {"Up", Qt::Key_Up, Qt::NoModifier, "\x0f"},
        {"Down", Qt::Key_Down, Qt::NoModifier, "\x10"},
        {"Home", Qt::Key_Home, Qt::NoModifier, "\x11"},
        {"End", Qt::Key_End, Qt::NoModifier, "\x12"},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, "\x13"},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, "\x14"},
        {"Insert", Qt::Key_Insert, Qt::NoModifier, "\x15"},
        {"Delete gives no character as well", Qt::Key_Delete, Qt::NoModifier, "\x16"},
        {"Enter", Qt::Key_Return, Qt::NoModifier, "\x17"},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\x17"},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, "\x1b"},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\x08"},
        {"lower-case letter", Qt::Key_P, Qt::NoModifier, "p"},
        {"upper-case letter", Qt::Key_P, Qt::ShiftModifier, "P", "P"},
        {"digit", Qt::Key_7, Qt::NoModifier, "7"},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, ""},
    };
    for (const KeyCase& c : cases) {
        if (c.text) {
            QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
            // Delivered before the call returns, so the code can be read at once. The event stays
            // owned by the caller and may live on the stack.
            QCoreApplication::sendEvent(Grundfenster, &event);
        } else {
            QTest::keyClick(Grundfenster, c.key, c.modifiers);
        }
        EXPECT_EQ(Queued(), c.codes) << c.name;
    }
}

TEST_F(Keys, TypedTextKeepsItsCharacters)
{
    // Three typed letters must arrive as letters and not be mistaken for the key of that name. The
    // umlaut comes with key 0, so its code can only be made from the text: E4, a single byte, not
    // the two of UTF-8.
    QTest::keyClicks(Grundfenster, "Esc");
    QKeyEvent umlaut(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ä"));
    QCoreApplication::sendEvent(Grundfenster, &umlaut);
    EXPECT_EQ(Queued(), "Esc\xe4");
}

TEST_F(Keys, QueueKeepsOrderAndDropsBeyond255)
{
    EXPECT_FALSE(KeyPressed());
    // Reading an empty queue gives 0 at once and does not wait for a key.
    EXPECT_EQ(ReadKey(), 0);
    // Even clicks give 'a', odd ones 13 for Left. Of the 300, the first 255 stay in order and the
    // last 45 are lost: a full queue drops the new key, not the oldest.
    for (int i = 0; i < 300; ++i)
        QTest::keyClick(Grundfenster, i % 2 ? Qt::Key_Left : Qt::Key_A);
    ASSERT_EQ(KeyQueue.size(), 255u);
    for (int i = 0; i < 255; ++i)
        ASSERT_EQ(ReadKey(), i % 2 ? 13 : 'a') << "at " << i;
    EXPECT_EQ(ReadKey(), 0);

    // Filled directly to its limit: the first B finds no room, and after one code is read the
    // second B fits.
    KeyQueue.assign(255, 'x');
    QTest::keyClick(Grundfenster, Qt::Key_B);
    EXPECT_EQ(KeyQueue.back(), 'x');
    ReadKey();
    QTest::keyClick(Grundfenster, Qt::Key_B);
    EXPECT_EQ(KeyQueue.back(), 'b');
}

TEST_F(Keys, CtrlCEndsTheProgramAtOnce)
{
    // The block runs in a child process, so ending the program does not end the other tests. Exit
    // code 3 is reached only if Ctrl+C did nothing, which tells it apart from the expected 0.
    EXPECT_EXIT(
        {
            QTest::keyClick(Grundfenster, Qt::Key_C, Qt::ControlModifier);
            std::exit(3);
        },
        testing::ExitedWithCode(0), "");
}

// While an error box or the input dialog shows, Ctrl+C still ends the program, whatever
// in them has the focus.
TEST_F(Keys, CtrlCEndsTheProgramInTheOtherWindowsToo)
{
    TestSupport::ShowMainWindow();
    ShowErrorMessage("Die Datei kann nicht gelesen werden.");
    QMessageBox* box = nullptr;
    // The box is not handed back by ShowErrorMessage, so it is looked for among the visible
    // top-level windows.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate && candidate->isVisible())
            box = candidate;
    ASSERT_NE(box, nullptr);
    // The focus widget is known only once the box is the active window; if nothing in it has the
    // focus, the key goes to the box itself.
    ASSERT_TRUE(QTest::qWaitForWindowActive(box, 2000));
    QWidget* inBox = QApplication::focusWidget() ? QApplication::focusWidget() : box;
    QTest::keyClick(inBox, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(box->isVisible()) << "Ctrl+Shift+C is no Ctrl+C";
    EXPECT_EXIT(
        {
            QTest::keyClick(inBox, Qt::Key_C, Qt::ControlModifier);
            std::exit(3);
        },
        testing::ExitedWithCode(0), "");
    // The exit took place in the child process, so here the box is still open and has to be
    // removed before the dialog is tried.
    delete box;

    // An edit field normally takes Ctrl+C for copying, so this is where the key could most easily
    // be swallowed.
    Eingabe::CreateForm();
    EXPECT_EXIT(
        {
            QTest::keyClick(Eingabe::EingabeDialog->Edit, Qt::Key_C, Qt::ControlModifier);
            std::exit(3);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(Keys, CtrlCWithMoreModifiersIsNoExit)
{
    // Sent in the test's own process: if either combination counted as Ctrl+C, the whole test
    // program would end here. The plain C afterwards shows that keys still reach the queue.
    QTest::keyClick(Grundfenster, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(Grundfenster, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(Grundfenster, Qt::Key_C);
    EXPECT_EQ(KeyQueue.back(), 'c');
}

} // namespace
