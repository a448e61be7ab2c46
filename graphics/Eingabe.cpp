// The input dialog's settings, controls and handlers. Whenever it becomes active the edit
// field takes the focus with its whole text selected; every way out other than OK
// (Abbruch, Esc, the window system's close) ends the program at once with status 0. Its
// designed pixels and fonts are scaled by the main window's zoom, so it reads as well.
#include "graphics/Eingabe.h"

#include "graphics/DialogIcons.h"
#include "graphics/FensterGraf.h"
#include "platform/FontChoice.h"
#include "platform/RunTime.h"
#include "base/Translation.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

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

} // namespace Eingabe
