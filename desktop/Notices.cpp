// The notice: one pre-drawn picture of its text in a child window of the main window, so that
// repainting it under a moving planet costs a copy, not a text layout. The child is a label,
// a native window of its own that carries its text as its name, for tools that read the
// screen's windows, and takes neither the focus nor the mouse.
#include "desktop/Notices.h"

#include "desktop/FontChoice.h"
#include "desktop/MainWindow.h"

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

QTimer* NoticeTimer(QWidget& window)
{
    if (HideTimer && HideTimer->parent() == &window)
        return HideTimer;
    HideTimer = new QTimer(&window);
    HideTimer->setSingleShot(true);
    QObject::connect(HideTimer, &QTimer::timeout, [] { Hide(); });
    return HideTimer;
}

QLabel* NoticeLabel(QWidget& window)
{
    if (Label && Label->parentWidget() == &window)
        return Label;
    Label = new QLabel(&window);
    Label->setFocusPolicy(Qt::NoFocus);
    Label->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label->setAttribute(Qt::WA_ShowWithoutActivating);
    Label->setAttribute(Qt::WA_NativeWindow);
    Label->setAttribute(Qt::WA_DontCreateNativeAncestors);
    Label->hide();
    return Label;
}

// Top centre of the window, a little below its edge.
QPoint Place(const QWidget& window, const QSize& size)
{
    return {(window.width() - size.width()) / 2, window.height() / 100};
}

void Present(const QString& text, bool timed)
{
    QWidget* window = FensterGraf::Grundfenster;
    if (!Enabled || !window)
        return;
    Text = text;
    const QPixmap picture = Picture(text, TextPixelHeight(window->height()), window->width() * 19 / 20);
    QLabel* label = NoticeLabel(*window);
    label->setPixmap(picture);
    label->resize(picture.size());
    label->move(Place(*window, picture.size()));
    label->show();
    label->raise();
    if (QWindow* handle = label->windowHandle())
        handle->setTitle(text);
    QTimer* timer = NoticeTimer(*window);
    if (timed)
        timer->start(ShowMilliseconds);
    else
        timer->stop();
}

} // namespace

void Show(const std::string& text, bool timed)
{
    Present(QString::fromStdString(text), timed);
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
