// The input dialog driven as a user would: keys typed into the shown modal dialog, its
// layout for prompt and preset, the ways out (OK confirms; Esc, Abbruch and a close from
// the window system end the process with status 0), and the value input built on it.
#include "desktop/Eingabe.h"
#include "desktop/CanvasImage.h"
#include "desktop/MainWindow.h"
#include "graphics/TextOutput.h"
#include "graphics/Palette.h"
#include "graphics/ValueInput.h"
#include "desktop/QtString.h"
#include "platform/Win1252.h"
#include "GlyphShapes.h"
#include "LibraryFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>

// Under the leak checker: fontconfig keeps what a fallback font lookup allocates (made when
// the edit field draws a character no installed font has, such as a control character)
// until the process ends. That memory is the font library's, not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {

using Eingabe::EingabeDialog;
using Eingabe::TEingabeDialog;
using Action = std::function<void(TEingabeDialog&)>;

// The dialog's own window is the active one (a transient child counts its parent as active
// too, so QWindow::isActive says nothing here).
bool WaitUntilActive(QWidget& window)
{
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, 2000);
}

// Plays one action per showing of the dialog, in order, each inside the dialog's modal
// loop once the dialog is the active window. A showing with no action left, or a dialog
// that never becomes active, fails the test and confirms "0" so that nothing hangs.
class DialogScript : public QObject {
public:
    explicit DialogScript(std::deque<Action> actions) : actions_(std::move(actions))
    {
        EingabeDialog->installEventFilter(this);
    }
    ~DialogScript() override
    {
        if (EingabeDialog)
            EingabeDialog->removeEventFilter(this);
        EXPECT_TRUE(actions_.empty()) << actions_.size() << " showing(s) of the dialog expected";
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        Action action;
        if (!actions_.empty()) {
            action = std::move(actions_.front());
            actions_.pop_front();
        }
        QTimer::singleShot(0, this, [action] {
            TEingabeDialog& dialog = *EingabeDialog;
            if (!action || !WaitUntilActive(dialog)) {
                ADD_FAILURE() << (action ? "dialog never became active" : "unexpected showing");
                dialog.Edit->setText("0");
                dialog.done(1);
                return;
            }
            action(dialog);
        });
        return false;
    }

private:
    std::deque<Action> actions_;
};

// Replaces the selected preset by text and presses Enter in the edit field.
Action Type(const QString& text)
{
    return [text](TEingabeDialog& dialog) {
        if (text.isEmpty())
            QTest::keyClick(dialog.Edit, Qt::Key_Backspace);
        QTest::keyClicks(dialog.Edit, text);
        QTest::keyClick(dialog.Edit, Qt::Key_Return);
    };
}

Action Then(Action first, Action second)
{
    return [first, second](TEingabeDialog& dialog) {
        first(dialog);
        second(dialog);
    };
}

class DialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::StartLibrary(640, 480);
        Kern2Graf::InitGraphics("Courier", 10, 0);
        KernGraf::InitPalette();
        Eingabe::CreateForm();
        TestSupport::ShowMainWindow();
    }

public:
    static int PromptWidth(const std::string& prompt)
    {
        return QFontMetrics(EingabeDialog->Label1->font())
            .horizontalAdvance(QtString::ToQString(prompt));
    }
};

const std::string ShortPrompt = "Zahl = ";
const std::string WidePrompt = Win1252::FromUtf8(
    "Soll mit kreisförmiger Bahn verglichen werden, und wenn ja, wie oft (j/n) ?");

TEST_F(DialogTest, ReadRealTakesCommaAsPointAndKeepsTextAsTyped)
{
    std::string text = "0.5";
    double x = 0;
    {
        DialogScript script({Type("0,7")});
        ModulGraf::ReadReal(ShortPrompt, text, x);
    }
    EXPECT_EQ(x, 0.7);
    EXPECT_EQ(text, "0,7");
}

TEST_F(DialogTest, RejectedNumberIsMarkedAndAskedForAgainSelected)
{
    const Kern2Graf::TTextCursor before = Kern2Graf::TextCursor;
    const QImage pictureBefore = CanvasImage::View(FensterGraf::Canvas->Image).copy();
    QString shownAgain, selectedAgain;
    Kern2Graf::TTextCursor cursorAtSecondShowing;
    std::string text = "0.5";
    double x = 0;
    {
        DialogScript script({Type("1,2,3"), Then(
                                                 [&](TEingabeDialog& dialog) {
                                                     shownAgain = dialog.Edit->text();
                                                     selectedAgain = dialog.Edit->selectedText();
                                                     cursorAtSecondShowing = Kern2Graf::TextCursor;
                                                 },
                                                 Type("1.2"))});
        ModulGraf::ReadReal(ShortPrompt, text, x);
    }
    EXPECT_EQ(x, 1.2);
    EXPECT_EQ(text, "1.2");
    EXPECT_EQ(shownAgain.toStdString(), "1,2,3");
    EXPECT_EQ(selectedAgain.toStdString(), "1,2,3");

    // One mark, one character cell wide, below the cursor's line, in the text color over
    // the text background; nothing else drawn.
    EXPECT_EQ(cursorAtSecondShowing.X, before.X + Kern2Graf::CharWidth);
    EXPECT_EQ(cursorAtSecondShowing.Y, before.Y);
    const QRect cell(before.X, before.Y, Kern2Graf::CharWidth, Kern2Graf::CharHeight);
    const QImage picture = CanvasImage::View(FensterGraf::Canvas->Image);
    const QRgb ink = qRgb(0, 0, 0);  // Black of the palette
    int inkInCell = 0, changedOutside = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (cell.contains(x, y))
                inkInCell += picture.pixel(x, y) == ink;
            else
                changedOutside += picture.pixel(x, y) != pictureBefore.pixel(x, y);
        }
    EXPECT_GT(inkInCell, 2) << "no visible mark in the cell at " << before.X << ", "
                            << before.Y;
    EXPECT_EQ(changedOutside, 0);
}

bool BelowOne(double x)
{
    return x < 1;
}

TEST_F(DialogTest, ReadRealAsksAgainWhenTheValueIsNotAccepted)
{
    const int cursorBefore = Kern2Graf::TextCursor.X;
    std::string text = "0.5";
    double x = 0;
    {
        DialogScript script({Type("1,5"), Type("0,25")});
        ModulGraf::ReadReal(ShortPrompt, text, x, BelowOne);
    }
    EXPECT_EQ(x, 0.25);
    EXPECT_EQ(text, "0,25");
    EXPECT_EQ(Kern2Graf::TextCursor.X, cursorBefore + Kern2Graf::CharWidth) << "one mark";
}

TEST_F(DialogTest, ReadCharTakesTheLastCharacter)
{
    struct Row {
        const char* typed;
        char expected;
    };
    // An empty answer keeps the preset.
    constexpr std::array<Row, 4> Rows = {{{"ja", 'a'}, {"j", 'j'}, {"", 'n'}, {"nein!", '!'}}};
    for (const Row& row : Rows) {
        char ch = 'n';
        {
            DialogScript script({Type(row.typed)});
            ModulGraf::ReadChar(ShortPrompt, ch);
        }
        EXPECT_EQ(ch, row.expected) << "typed \"" << row.typed << '"';
    }
}

TEST_F(DialogTest, AnswerIsTakenUnchanged)
{
    struct Row {
        const char* name;
        QString typed;
        std::string expected;
    };
    const std::array<Row, 4> Rows = {{
        {"blanks kept", "  a b  ", "  a b  "},
        {"outside Windows-1252 becomes ?", QString::fromUtf8("a€Ωb✓"), "a\x80?b?"},
        {"umlauts", QString::fromUtf8("Größe"), Win1252::FromUtf8("Größe")},
        {"long text", QString(3000, QChar('7')), std::string(3000, '7')},
    }};
    for (const Row& row : Rows) {
        std::string value = "preset";
        {
            DialogScript script({[&row](TEingabeDialog& dialog) {
                dialog.Edit->insert(row.typed);  // as pasted
                QTest::keyClick(dialog.Edit, Qt::Key_Return);
            }});
            ModulGraf::ReadString(ShortPrompt, value);
        }
        EXPECT_EQ(value, row.expected) << row.name;
    }
}

TEST_F(DialogTest, ControlCharactersReachTheProgramAndAreRejectedAsNumber)
{
    std::string text = "0.5";
    double x = 0;
    {
        DialogScript script({[](TEingabeDialog& dialog) {
                                 dialog.Edit->insert(QString::fromLatin1("\t1\x07"));
                                 QTest::keyClick(dialog.Edit, Qt::Key_Return);
                             },
                             [](TEingabeDialog& dialog) {
                                 EXPECT_EQ(dialog.Edit->text(), QString::fromLatin1("\t1\x07"));
                                 Type("1")(dialog);
                             }});
        ModulGraf::ReadReal(ShortPrompt, text, x);
    }
    EXPECT_EQ(x, 1);
}

// Widths are worked from the layout rules: W = max(344, P + 70, E + 70) with E the edit
// width of the previous call moved toward 15 per preset character; the edit field is then
// shown 15 per character, at least 150, and everything is centred against W.
struct LayoutRow {
    const char* name;
    const char* previousPreset;  // a call before this one, or nullptr for the first call
    const std::string* prompt;
    std::string preset;
    int width;      // dialog width; 0: prompt width + 70
    int editWidth;  // edit field as shown
};

const std::array<LayoutRow, 7> LayoutRows = {{
    {"short prompt, short preset", nullptr, &ShortPrompt, "0.5", 344, 150},
    {"wide prompt: 70 more than the prompt", nullptr, &WidePrompt, "n", 0, 150},
    {"empty preset", nullptr, &ShortPrompt, "", 344, 150},
    {"14 characters", nullptr, &ShortPrompt, "0.123456789012", 350, 210},
    {"21 characters", nullptr, &ShortPrompt, "0.1234567890123456789", 455, 315},
    {"edit width of the previous call enters", "0.123456789012345678", &ShortPrompt, "1234567",
     370, 150},
    {"same preset on a fresh dialog", nullptr, &ShortPrompt, "1234567", 344, 150},
}};

// The prompt as the dialog shows it: the stems of its E, d and l come out whole.
TEST_F(DialogTest, PromptKeepsItsStems)
{
    const std::string prompt = Win1252::FromUtf8(" Exzentrizität der Ellipse (0<=ex<1!) = ");
    QImage label;
    std::string value = "0.5";
    {
        DialogScript script({[&label](TEingabeDialog& dialog) {
            label = dialog.Label1->grab().toImage();
            QTest::keyClick(dialog.Edit, Qt::Key_Return);
        }});
        ModulGraf::ReadString(prompt, value);
    }
    ASSERT_FALSE(label.isNull());
    const QString text = QtString::ToQString(prompt);
    const QFontMetrics metrics(EingabeDialog->Label1->font());
    int letters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!QStringLiteral("Edl").contains(text[i]))
            continue;
        // One pixel more on each side, for kerning and antialiased edges.
        const QRect cell(metrics.horizontalAdvance(text.left(i)) - 1, 0,
                         metrics.horizontalAdvance(text.mid(i, 1)) + 2, label.height());
        EXPECT_EQ(TestSupport::StemFault(label, cell, [](QRgb pixel) { return qGray(pixel) < 128; }), "")
            << "'" << QString(text[i]).toStdString() << "' at " << i;
        ++letters;
    }
    EXPECT_EQ(letters, 5);
}

// At zoom z every designed pixel of the layout is z screen pixels, and the prompt is
// measured in the label's zoomed font.
void CheckLayout(int z)
{
    for (const LayoutRow& row : LayoutRows) {
        delete EingabeDialog;
        Eingabe::CreateForm();
        if (row.previousPreset) {
            std::string previous = row.previousPreset;
            DialogScript script({Type("x")});
            ModulGraf::ReadString(ShortPrompt, previous);
        }
        const int p = DialogTest::PromptWidth(*row.prompt);
        const int w = row.width ? z * row.width : p + z * 70;
        const int editWidth = z * row.editWidth;
        if (!row.width)
            ASSERT_GT(p, z * 274) << row.name << ": the wide prompt must be wider than 274 pixels";
        else
            ASSERT_LE(p, z * 274) << row.name;

        QRect frame, edit, label, ok, esc;
        int clientHeight = 0;
        QString shown, caption;
        std::string value = row.preset;
        {
            DialogScript script({[&](TEingabeDialog& dialog) {
                frame = dialog.frameGeometry();
                clientHeight = dialog.height();
                edit = dialog.Edit->geometry();
                label = dialog.Label1->geometry();
                ok = dialog.OKBtn->geometry();
                esc = dialog.EscBtn->geometry();
                shown = dialog.Edit->selectedText();
                caption = dialog.windowTitle();
                QTest::keyClick(dialog.Edit, Qt::Key_Return);
            }});
            ModulGraf::ReadString(*row.prompt, value);
        }
        SCOPED_TRACE(std::string(row.name) + ", zoom " + std::to_string(z));
        const int gap = (w - z * 170) / 3;
        EXPECT_EQ(frame.width(), w);
        EXPECT_EQ(clientHeight, z * 167);
        EXPECT_EQ(edit, QRect((w - editWidth) / 2, z * 65, editWidth, z * 21));
        EXPECT_EQ(label.x(), (w - p) / 2);
        EXPECT_EQ(label.y(), z * 24);
        EXPECT_EQ(label.width(), p);
        EXPECT_EQ(ok, QRect(gap, z * 108, z * 81, z * 29));
        EXPECT_EQ(esc, QRect(2 * gap + z * 81, z * 108, z * 89, z * 29));
        EXPECT_EQ(shown.toStdString(), row.preset) << "the preset is shown selected";
        EXPECT_EQ(caption.toStdString(), "Eingabe");
        EXPECT_EQ(value, row.preset);
    }
}

TEST_F(DialogTest, LayoutFollowsPromptAndPreset)
{
    CheckLayout(1);
}

TEST_F(DialogTest, ZoomedLayoutIsTheDesignedOneScaled)
{
    TestSupport::StartLibrary(320, 240, 2);
    delete EingabeDialog;
    Eingabe::CreateForm();
    TestSupport::ShowMainWindow();
    EXPECT_EQ(EingabeDialog->Label1->font().pixelSize(), 2 * 15);
    EXPECT_EQ(EingabeDialog->Edit->font().pixelSize(), 2 * 11);
    for (const QPushButton* button : {EingabeDialog->OKBtn, EingabeDialog->EscBtn}) {
        EXPECT_EQ(button->iconSize(), QSize(32, 32));
        EXPECT_TRUE(button->icon().availableSizes().contains(QSize(32, 32))) << "glyph drawn at 16";
    }
    CheckLayout(2);
    delete EingabeDialog;
}

TEST_F(DialogTest, DialogIsCentredOverTheMainWindowAndStaysOnTheScreen)
{
    const QRect screen = FensterGraf::Grundfenster->screen()->availableGeometry();
    EingabeDialog->winId();
    const QMargins frameMargins = EingabeDialog->windowHandle()->frameMargins();
    const int h = 167 + frameMargins.top() + frameMargins.bottom();  // outer height
    struct Row {
        const char* name;
        QRect window;  // main window client area in screen pixels
        std::string preset;
        QPoint place;  // top-left of the dialog's frame
    };
    const std::array<Row, 5> Rows = {{
        {"centred", QRect(40, 30, 600, 400), "0.5", QPoint(40 + 128, 30 + (400 - h) / 2)},
        {"odd sizes drop the remainder", QRect(0, 0, 601, 403), "0.5",
         QPoint(128, (403 - h) / 2)},
        {"kept inside the right edge", QRect(screen.right() - 300, 0, 500, 400), "0.5",
         QPoint(screen.right() + 1 - 344, (400 - h) / 2)},
        {"kept inside the bottom edge", QRect(0, screen.bottom() - 100, 600, 400), "0.5",
         QPoint(128, screen.bottom() + 1 - h)},
        {"wider than the screen: at its left edge", QRect(0, 0, 600, 400),
         std::string(200, '1'), QPoint(screen.x(), (400 - h) / 2)},
    }};
    for (const Row& row : Rows) {
        FensterGraf::Grundfenster->setGeometry(row.window);
        TestSupport::ProcessEvents();
        QRect frame;
        std::string value = row.preset;
        {
            DialogScript script({[&](TEingabeDialog& dialog) {
                frame = dialog.frameGeometry();
                QTest::keyClick(dialog.Edit, Qt::Key_Return);
            }});
            ModulGraf::ReadString(ShortPrompt, value);
        }
        EXPECT_EQ(frame.topLeft(), row.place) << row.name;
        EXPECT_EQ(frame.height(), h) << row.name;
        EXPECT_EQ(value, row.preset) << row.name;
    }
}

TEST_F(DialogTest, LongPresetWidensTheDialogByTheLayout)
{
    std::string value(200, '1');
    QRect frame, edit;
    {
        DialogScript script({[&](TEingabeDialog& dialog) {
            frame = dialog.frameGeometry();
            edit = dialog.Edit->geometry();
            QTest::keyClick(dialog.Edit, Qt::Key_Return);
        }});
        ModulGraf::ReadString(ShortPrompt, value);
    }
    EXPECT_EQ(frame.width(), 200 * 15 + 140);
    EXPECT_EQ(edit.width(), 200 * 15);
    EXPECT_EQ(value, std::string(200, '1'));
}

TEST_F(DialogTest, ComingBackToTheDialogSelectsTheWholeTextAgain)
{
    QString selectedBefore, selectedAfter;
    bool focusAfter = false;
    std::string value = "0.5";
    {
        DialogScript script({[&](TEingabeDialog& dialog) {
            selectedBefore = dialog.Edit->selectedText();
            // Another window, not blocked by the modal dialog, takes the activation.
            QWidget other(&dialog, Qt::Window);
            other.setGeometry(10, 10, 100, 50);
            other.show();
            other.activateWindow();
            EXPECT_TRUE(WaitUntilActive(other));
            dialog.Edit->setCursorPosition(1);
            EXPECT_FALSE(dialog.Edit->hasSelectedText());
            dialog.activateWindow();
            EXPECT_TRUE(WaitUntilActive(dialog));
            selectedAfter = dialog.Edit->selectedText();
            focusAfter = dialog.Edit->hasFocus();
            QTest::keyClick(dialog.Edit, Qt::Key_Return);
        }});
        ModulGraf::ReadString(ShortPrompt, value);
    }
    EXPECT_EQ(selectedBefore.toStdString(), "0.5");
    EXPECT_EQ(selectedAfter.toStdString(), "0.5");
    EXPECT_TRUE(focusAfter);
}

// A way out of the dialog, run in a child process: every way but OK must end the process
// at once with status 0; OK must return the answer (the child then exits with 42).
void RunDialogAndExit(Action action)
{
    std::string value = "0.5";
    DialogScript script({std::move(action)});
    ModulGraf::ReadString(ShortPrompt, value);
    std::_Exit(value == "1.5" ? 42 : 1);
}

TEST_F(DialogTest, EscEndsTheProgram)
{
    EXPECT_EXIT(RunDialogAndExit([](TEingabeDialog& dialog) {
                    QTest::keyClick(dialog.Edit, Qt::Key_Escape);
                }),
                testing::ExitedWithCode(0), "");
}

TEST_F(DialogTest, EscOnAButtonEndsTheProgram)
{
    EXPECT_EXIT(RunDialogAndExit([](TEingabeDialog& dialog) {
                    dialog.OKBtn->setFocus();
                    QTest::keyClick(dialog.OKBtn, Qt::Key_Escape);
                }),
                testing::ExitedWithCode(0), "");
}

TEST_F(DialogTest, AbbruchEndsTheProgram)
{
    EXPECT_EXIT(RunDialogAndExit([](TEingabeDialog& dialog) {
                    QTest::mouseClick(dialog.EscBtn, Qt::LeftButton);
                }),
                testing::ExitedWithCode(0), "");
}

TEST_F(DialogTest, WindowSystemCloseEndsTheProgram)
{
    // The route of a close button or Alt+F4: the window system asks the window to close.
    EXPECT_EXIT(RunDialogAndExit([](TEingabeDialog& dialog) { dialog.windowHandle()->close(); }),
                testing::ExitedWithCode(0), "");
}

TEST_F(DialogTest, EnterConfirms)
{
    EXPECT_EXIT(RunDialogAndExit(Type("1.5")), testing::ExitedWithCode(42), "");
}

TEST_F(DialogTest, OKButtonConfirms)
{
    EXPECT_EXIT(RunDialogAndExit(Then(
                    [](TEingabeDialog& dialog) { QTest::keyClicks(dialog.Edit, "1.5"); },
                    [](TEingabeDialog& dialog) {
                        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
                    })),
                testing::ExitedWithCode(42), "");
}

TEST_F(DialogTest, DialogSettings)
{
    TEingabeDialog& dialog = *EingabeDialog;
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(dialog.size(), QSize(336, 167));
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(dialog.OKBtn->isDefault());
    EXPECT_FALSE(dialog.OKBtn->icon().isNull());
    EXPECT_FALSE(dialog.EscBtn->icon().isNull());
    EXPECT_EQ(dialog.OKBtn->text().toStdString(), "OK");
    EXPECT_EQ(dialog.EscBtn->text().toStdString(), "Abbruch");
    EXPECT_EQ(dialog.EscBtn->toolTip().toStdString(), "Abbruch des Programmes");
    EXPECT_TRUE(dialog.OKBtn->toolTip().isEmpty());
    EXPECT_TRUE(dialog.Label1->font().bold());
    EXPECT_EQ(dialog.Label1->font().pixelSize(), 15);
    EXPECT_EQ(dialog.Edit->geometry(), QRect(108, 65, 121, 21));
    EXPECT_EQ(dialog.Edit->nextInFocusChain(), dialog.OKBtn);
    EXPECT_EQ(dialog.OKBtn->nextInFocusChain(), dialog.EscBtn);
}

} // namespace
