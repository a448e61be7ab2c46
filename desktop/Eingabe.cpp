// The input dialog's settings, controls and handlers. Whenever it becomes active the edit
// field takes the focus with its whole text selected; every way out other than OK
// (Abbruch, Esc, the window system's close) ends the program at once with status 0. Its
// designed pixels and fonts are scaled by the main window's zoom, so it reads as well.
#include "desktop/Eingabe.h"

#include "desktop/DialogIcons.h"
#include "desktop/FontChoice.h"
#include "desktop/MainWindow.h"
#include "desktop/QtString.h"
#include "platform/RunTime.h"
#include "base/Translation.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace Eingabe {

TEingabeDialog* EingabeDialog = nullptr;

namespace {

using DialogIcons::GlyphSize;
using FensterGraf::Zoomed;

// "MS Sans Serif" stands for a sans-serif face that renders whole (FontChoice), at the
// designed height times the zoom.
QFont SansSerif(int pixelHeight)
{
    QFont font(Platform::ResolveFontFamily("MS Sans Serif", Zoomed(pixelHeight), true, false));
    font.setPixelSize(Zoomed(pixelHeight));
    font.setBold(true);
    return font;
}

} // namespace

TEingabeDialog::TEingabeDialog()
    : QDialog(FensterGraf::Grundfenster,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    EingabeDialog = this;
    setWindowTitle(QString::fromStdString(Translation::Tr("Eingabe", "Eingabe")));
    setFont(SansSerif(11));
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Qt::white);
    colors.setColor(QPalette::WindowText, Qt::black);
    setPalette(colors);
    setAutoFillBackground(true);
    setFixedSize(Zoomed(DesignedClientWidth), Zoomed(ClientHeight));
    setSizeGripEnabled(false);

    Label1 = new QLabel(this);
    Label1->setFont(SansSerif(15));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setMargin(0);
    Label1->setIndent(0);
    // The label is as high as a line of its font, so nothing of the prompt is cut off.
    Label1->setGeometry(0, Zoomed(LabelTop), Zoomed(104), QFontMetrics(Label1->font()).height());

    Edit = new QLineEdit(this);
    Edit->setGeometry(Zoomed(EditLeft), Zoomed(EditTop), Zoomed(EditWidth), Zoomed(EditHeight));

    const QSize glyphSize(Zoomed(GlyphSize), Zoomed(GlyphSize));
    OKBtn = new QPushButton(DialogIcons::TickIcon(FensterGraf::Zoom), 
                          QString::fromStdString(Translation::Tr("Eingabe", "OK")), this);
    OKBtn->setGeometry(Zoomed(OKBtnLeft), Zoomed(ButtonTop), Zoomed(OKBtnWidth), Zoomed(ButtonHeight));
    OKBtn->setIconSize(glyphSize);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });

    EscBtn = new QPushButton(DialogIcons::StopIcon(FensterGraf::Zoom), 
                           QString::fromStdString(Translation::Tr("Eingabe", "Abbruch")), this);
    EscBtn->setGeometry(Zoomed(EscBtnLeft), Zoomed(ButtonTop), Zoomed(EscBtnWidth), Zoomed(ButtonHeight));
    EscBtn->setIconSize(glyphSize);
    EscBtn->setToolTip(QString::fromStdString(Translation::Tr("Eingabe", "Abbruch des Programmes")));
    connect(EscBtn, &QPushButton::clicked, this, [this] { EscBtnClick(); });

    setTabOrder(Edit, OKBtn);
    setTabOrder(OKBtn, EscBtn);
}

TEingabeDialog::~TEingabeDialog()
{
    if (EingabeDialog == this)
        EingabeDialog = nullptr;
}

bool TEingabeDialog::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        Naechster();
    return handled;
}

void TEingabeDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc anywhere in the dialog acts as the Abbruch button, whatever modifiers are held.
    if (event->key() == Qt::Key_Escape)
        EscBtnClick();
    QDialog::keyPressEvent(event);
}

// Only a close from outside arrives here: OK ends the dialog through done(), which
// delivers no close event to the dialog.
void TEingabeDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
    EscBtnClick();
}

void TEingabeDialog::reject()
{
    EscBtnClick();
}

void TEingabeDialog::Naechster()
{
    Edit->setFocus(Qt::ActiveWindowFocusReason);
    Edit->selectAll();
}

void TEingabeDialog::EscBtnClick()
{
    RunTime::Halt();
}

void CreateForm()
{
    if (!EingabeDialog)
        new TEingabeDialog();
}

namespace {

// The layout of a question: the designed width grows for a long prompt or preset [pixels].
constexpr int DefaultWidth = 344;    // outer width of the dialog before the layout [pixels]
constexpr int Margin = 70;           // room beside prompt and edit field [pixels]
constexpr int PixelsPerChar = 15;    // edit width allowed per preset character [pixels]
constexpr int MinimumEditWidth = 150;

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
QMargins FrameMargins(TEingabeDialog& dialog)
{
    dialog.winId();
    const QWindow* window = dialog.windowHandle();
    return window ? window->frameMargins() : QMargins();
}

// Sets width, controls and place of the dialog for prompt and value. W is the outer
// width (the frame included, where the window system draws one), and the controls are
// centred against W, not against the client width.
void LayOut(TEingabeDialog& dialog, const QString& prompt, const QString& value)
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
    dialog.OKBtn->move(gap, Zoomed(ButtonTop));
    dialog.EscBtn->move(2 * gap + dialog.OKBtn->width(), Zoomed(ButtonTop));

    const int editWidth = std::max(v, Zoomed(MinimumEditWidth));
    dialog.Edit->setGeometry((w - editWidth) / 2, Zoomed(EditTop), editWidth,
                             Zoomed(EditHeight));
    dialog.Edit->setText(value);

    dialog.Label1->setText(prompt);
    dialog.Label1->setGeometry((w - p) / 2, Zoomed(LabelTop), p, dialog.Label1->height());

    const QMargins frame = FrameMargins(dialog);
    const int clientHeight = Zoomed(ClientHeight);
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

std::string Ask(const std::string& prompt, const std::string& preset)
{
    CreateForm();
    LayOut(*EingabeDialog, QtString::ToQString(prompt), QtString::ToQString(preset));
    // Only OK returns from here; every other way out of the dialog ends the program.
    EingabeDialog->exec();
    return QtString::FromQString(EingabeDialog->Edit->text());
}

} // namespace Eingabe
