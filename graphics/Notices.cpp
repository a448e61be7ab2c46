// The notice label: a child of the main window that shows one pre-drawn picture of its
// text, so that repainting it under a moving planet costs a copy, not a text layout. It is
// a native window of its own that carries its text as its name, for tools that read the
// screen's windows; it takes neither the focus nor the mouse.
#include "graphics/Notices.h"

#include "graphics/FensterGraf.h"
#include "platform/FontChoice.h"
#include "platform/Win1252.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace Notices {

bool Enabled = true;

namespace {

const QColor Background(255, 255, 225);  // pale yellow, plain
const QColor Foreground(0, 0, 0);

// Both belong to the main window, and go with it.
QPointer<QLabel> Label;
QPointer<QTimer> HideTimer;
QString Text;

int TextPixelHeight(int windowHeight)
{
    return std::max(12, static_cast<int>(std::lround(TextHeightShare * windowHeight)));
}

// The notice's text on its background, at most maxWidth pixels wide: a text too long for
// that (a deep folder) loses characters in its middle, so that its start and the file's
// name stay readable.
QPixmap Picture(const QString& text, int pixelHeight, int maxWidth)
{
    QFont font(Platform::ResolveFontFamily("DejaVu Sans", pixelHeight, false, false));
    font.setPixelSize(pixelHeight);
    const QFontMetrics metrics(font);
    const int padding = pixelHeight / 2;
    const QString shown = metrics.elidedText(text, Qt::ElideMiddle, std::max(maxWidth - 2 * padding, 1));
    QPixmap pixmap(metrics.horizontalAdvance(shown) + 2 * padding, metrics.height() + padding);
    pixmap.fill(Background);
    {
        QPainter painter(&pixmap);
        painter.setFont(font);
        painter.setPen(Foreground);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, shown);
    }
    return pixmap;
}

QLabel* NoticeLabel()
{
    QWidget* window = FensterGraf::Grundfenster;
    if (!window)
        return nullptr;
    if (Label && Label->parentWidget() == window)
        return Label;
    Label = new QLabel(window);
    Label->setFocusPolicy(Qt::NoFocus);
    Label->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label->setAttribute(Qt::WA_ShowWithoutActivating);
    Label->setAttribute(Qt::WA_NativeWindow);
    Label->setAttribute(Qt::WA_DontCreateNativeAncestors);
    Label->hide();
    HideTimer = new QTimer(Label);
    HideTimer->setSingleShot(true);
    QObject::connect(HideTimer, &QTimer::timeout, [] { Hide(); });
    return Label;
}

// Top centre of the window, a little below its edge.
void Place(QLabel& label)
{
    const QWidget& window = *label.parentWidget();
    label.move((window.width() - label.width()) / 2, window.height() / 100);
}

void Present(const QString& text, bool timed)
{
    if (!Enabled)
        return;
    QLabel* label = NoticeLabel();
    if (!label)
        return;
    Text = text;
    const QWidget& window = *label->parentWidget();
    label->setPixmap(Picture(text, TextPixelHeight(window.height()), window.width() * 19 / 20));
    label->resize(label->pixmap().size());
    Place(*label);
    label->show();
    label->raise();
    if (QWindow* handle = label->windowHandle())
        handle->setTitle(text);
    if (timed)
        HideTimer->start(ShowMilliseconds);
    else
        HideTimer->stop();
}

} // namespace

void Show(const std::string& text)
{
    Present(Win1252::ToQString(text), true);
}

void ShowFile(const std::string& text, const std::string& fileName)
{
    ShowPath(text, Win1252::ToQString(fileName));
}

void ShowPath(const std::string& text, const QString& path)
{
    Present(Win1252::ToQString(text) + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
            true);
}

void Hold(const std::string& text)
{
    Present(Win1252::ToQString(text), false);
}

void Hide()
{
    Text.clear();
    if (HideTimer)
        HideTimer->stop();
    if (Label)
        Label->hide();
}

bool Showing()
{
    return Label && Label->isVisible();
}

QString ShownText()
{
    return Showing() ? Text : QString();
}

} // namespace Notices
