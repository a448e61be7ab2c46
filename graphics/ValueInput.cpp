// Value input through the input dialog: ReadString lays the dialog out for its prompt and
// preset, centres it over the main window and returns the text confirmed with OK;
// ReadChar and ReadReal build on it. Program strings are Windows-1252. The layout's pixels
// are the designed ones times the main window's zoom.
#include "graphics/ValueInput.h"

#include "graphics/Eingabe.h"
#include "graphics/FensterGraf.h"
#include "graphics/TextOutput.h"
#include "base/Translation.h"
#include "platform/Win1252.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace ModulGraf {
namespace {

using Eingabe::EingabeDialog;
using FensterGraf::Zoomed;

constexpr int DefaultWidth = 344;    // outer width of the dialog before the layout [pixels]
constexpr int Margin = 70;           // room beside prompt and edit field [pixels]
constexpr int PixelsPerChar = 15;    // edit width allowed per preset character [pixels]
constexpr int MinimumEditWidth = 150;

// The mark written after a rejected number. The bell character has no glyph, so the
// bullet stands in for it, the sign that the classic PC character set shows for code 7;
// in the canvas's fixed-pitch font it takes one character cell.
const std::string BellMark(1, '\x95');

// The rectangle over which the dialog is centred, and the screen it has to stay on.
QRect MainClientArea()
{
    if (FensterGraf::Grundfenster)
        return {FensterGraf::Grundfenster->mapToGlobal(QPoint(0, 0)),
                FensterGraf::Grundfenster->size()};
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QRect AvailableScreen()
{
    const QScreen* screen = FensterGraf::Grundfenster ? FensterGraf::Grundfenster->screen()
                                                      : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The frame the window system draws around the dialog. The native window is made first,
// so that a window system that knows its frame before showing tells it; one that tells it
// only once the window is on the screen gives no frame for the very first showing.
QMargins FrameMargins(Eingabe::TEingabeDialog& dialog)
{
    dialog.winId();
    const QWindow* window = dialog.windowHandle();
    return window ? window->frameMargins() : QMargins();
}

// Sets width, controls and place of the dialog for prompt and value. W is the outer
// width (the frame included, where the window system draws one), and the controls are
// centred against W, not against the client width.
void LayOut(Eingabe::TEingabeDialog& dialog, const QString& prompt, const QString& value)
{
    const int margin = Zoomed(Margin);
    int w = Zoomed(DefaultWidth);
    const int p = QFontMetrics(dialog.Label1->font()).horizontalAdvance(prompt);
    // The edit field holds at most 32767 characters; the bound keeps the products in range.
    const int v = Zoomed(PixelsPerChar) * static_cast<int>(std::min<qsizetype>(value.size(), 1 << 20));
    if (w - margin < p)
        w = p + margin;

    int e = dialog.Edit->width();
    if (v + margin > e)
        e = v + margin;
    else if (3 * v < e)
        e = 3 * v;
    if (e + margin > w)
        w = e + margin;

    const int gap = (w - dialog.OKBtn->width() - dialog.EscBtn->width()) / 3;
    dialog.OKBtn->move(gap, Zoomed(Eingabe::ButtonTop));
    dialog.EscBtn->move(2 * gap + dialog.OKBtn->width(), Zoomed(Eingabe::ButtonTop));

    const int editWidth = std::max(v, Zoomed(MinimumEditWidth));
    dialog.Edit->setGeometry((w - editWidth) / 2, Zoomed(Eingabe::EditTop), editWidth,
                             Zoomed(Eingabe::EditHeight));
    dialog.Edit->setText(value);

    dialog.Label1->setText(prompt);
    dialog.Label1->setGeometry((w - p) / 2, Zoomed(Eingabe::LabelTop), p, dialog.Label1->height());

    const QMargins frame = FrameMargins(dialog);
    const int clientHeight = Zoomed(Eingabe::ClientHeight);
    dialog.setFixedSize(std::max(w - frame.left() - frame.right(), 1), clientHeight);
    const int outerHeight = clientHeight + frame.top() + frame.bottom();

    const QRect client = MainClientArea();
    int left = client.x() + (client.width() - w) / 2;
    int top = client.y() + (client.height() - outerHeight) / 2;
    // Kept within the screen; one wider or higher than the screen starts at its left or top.
    const QRect screen = AvailableScreen();
    if (!screen.isEmpty()) {
        left = std::max(std::min(left, screen.x() + screen.width() - w), screen.x());
        top = std::max(std::min(top, screen.y() + screen.height() - outerHeight), screen.y());
    }
    dialog.move(left, top);
    dialog.setWindowTitle(QString::fromStdString(Translation::Tr("Eingabe", "Eingabe")));
}

} // namespace

void ReadString(const std::string& prompt, std::string& value)
{
    Eingabe::CreateForm();
    LayOut(*EingabeDialog, Win1252::ToQString(prompt), Win1252::ToQString(value));
    // Only OK returns from here; every other way out of the dialog ends the program.
    EingabeDialog->exec();
    value = Win1252::FromQString(EingabeDialog->Edit->text());
    // Without a window manager nobody hands the activation back to the main window.
    FensterGraf::ActivateMainWindow();
}

void ReadChar(const std::string& prompt, char& ch)
{
    std::string answer(1, ch);
    ReadString(prompt, answer);
    if (!answer.empty())
        ch = answer.back();
}

void ReadReal(const std::string& prompt, std::string& text, double& x, bool (*accept)(double),
              TRealReader read)
{
    for (;;) {
        ReadString(prompt, text);
        int errorPos = 0;
        bool readable = false;
        if (read) {
            readable = read(text, x);
        } else {
            CommaStrToReal(text, x, errorPos);
            readable = errorPos == 0;
        }
        if (readable && (!accept || accept(x)))
            return;
        Kern2Graf::WriteText(BellMark);
    }
}

} // namespace ModulGraf
