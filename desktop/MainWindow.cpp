// The main window: its creation and painting (each canvas pixel as a sharp Zoom x Zoom
// square), its timer that drives the program through FensterGraf::Tick, its keys, and the
// front end's slots that belong to it.
#include "desktop/MainWindow.h"

#include "desktop/CanvasImage.h"
#include "desktop/QtKeys.h"
#include "desktop/QtString.h"
#include "desktop/Screens.h"
#include "desktop/ShownPicture.h"
#include "desktop/TouchedTiles.h"
#include "graphics/KeyQueue.h"
#include "platform/ExactMath.h"
#include "platform/Pages.h"
#include "platform/RunTime.h"

#include <QApplication>
#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <future>
#include <system_error>
#include <vector>

namespace FensterGraf {

TGrundfenster* Grundfenster = nullptr;

namespace {

Platform::TCanvas WindowCanvas;

using Clock = std::chrono::steady_clock;
Clock::time_point KeyboardBackUntil;  // while a question's closing is recent (ActivateMainWindow)
void KeyboardLost(QWindow* focus);
Clock::time_point LastRepaint;
bool SleepsUntilKey = false;  // SleepUntilKey stopped the timer

// Milliseconds until the next repaint may be handed to the window.
int RepaintDueIn()
{
    const auto due = LastRepaint + std::chrono::milliseconds(MinRepaintInterval) - Clock::now();
    return due.count() <= 0 ? 0 : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(due).count());
}

// Each drawing operation reports what it touched; it is only noted here, and repainted once
// after the tick. The first note also sets the repaint timer, so that drawing outside a tick
// (and inside a dialog's event loop) reaches the screen too. Noted in canvas pixels: the
// tiles only bound where the repaint compares the canvas with what is shown (which finds
// the differing pixels exactly), and so cost the same at every zoom.
void NoteTouched(const Platform::TRect& rect)
{
    const bool first = TouchedTiles::Empty();
    TouchedTiles::Mark(CanvasImage::ToQRect(rect));
    if (first && Grundfenster && !Grundfenster->RepaintTimer()->isActive())
        Grundfenster->RepaintTimer()->start(RepaintDueIn());
}

using Platform::ExactMath::FloorDiv;

// The canvas's rectangle, in canvas pixels.
QRect CanvasBounds()
{
    return CanvasImage::ToQRect(Canvas->Image.Rect());
}

// The canvas pixels that a window rectangle shows whole (a canvas pixel partly inside it is
// not shown by it alone).
QRect CanvasRectWithin(const QRect& windowRect)
{
    return QRect(QPoint(FloorDiv(windowRect.left() + Zoom - 1, Zoom), FloorDiv(windowRect.top() + Zoom - 1, Zoom)),
                 QPoint(FloorDiv(windowRect.right() + 1, Zoom) - 1, FloorDiv(windowRect.bottom() + 1, Zoom) - 1));
}

// The window's backing image, where a paint event paints into it at the window's origin
// and it holds 32-bit pixels as the canvas does (opaque ones read the same premultiplied or
// not), unscaled; null otherwise (a desktop scale factor, another format).
QImage* OwnBackingImage(QPaintDevice* device, const QPoint& offset)
{
    if (!device || device->devType() != QInternal::Image || !offset.isNull())
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied) ||
        image->devicePixelRatio() != 1.0)
        return nullptr;
    return image;
}

// Writes window columns left..right of one zoomed row from its canvas row: each canvas pixel
// zoom times, read once, rather than a division for every window pixel.
void ZoomRow(std::uint32_t* out, const std::uint32_t* in, int left, int right, int zoom)
{
    const std::uint32_t* pixel = in + left / zoom;
    int x = left;
    // A canvas pixel cut by the left edge gives only its last columns.
    for (int part = std::min(zoom - left % zoom, right - x + 1); part > 0; --part, ++x)
        *out++ = *pixel;
    ++pixel;
    const int whole = (right - x + 1) / zoom;
    if (zoom == 2) {
        for (int i = 0; i < whole; ++i) {
            out[2 * i] = pixel[i];
            out[2 * i + 1] = pixel[i];
        }
    } else {
        for (int i = 0; i < whole; ++i)
            std::fill_n(out + i * zoom, zoom, pixel[i]);
    }
    out += whole * zoom;
    pixel += whole;
    for (x += whole * zoom; x <= right; ++x)
        *out++ = *pixel;
}

// Zoom 2, writes window columns left..right of both window rows of a canvas row at once:
// each whole canvas pixel as one 64-bit store into each row (its two halves are the same
// pixel, so the byte order does not matter), rather than the upper row and then a copy of it.
void ZoomRowPair(std::uint32_t* upper, std::uint32_t* lower, const std::uint32_t* in, int left, int right)
{
    const std::uint32_t* pixel = in + left / 2;
    int x = left;
    if (x % 2 != 0) {  // the right half of a canvas pixel cut by the left edge
        *upper++ = *lower++ = *pixel++;
        ++x;
    }
    const int whole = (right - x + 1) / 2;
    for (int i = 0; i < whole; ++i) {
        const std::uint64_t pair = pixel[i] * 0x1'0000'0001ULL;
        std::memcpy(upper + 2 * i, &pair, sizeof pair);
        std::memcpy(lower + 2 * i, &pair, sizeof pair);
    }
    if (x + 2 * whole <= right)  // the left half of one cut by the right edge
        upper[2 * whole] = lower[2 * whole] = pixel[whole];
}

// Copies the canvas pixels under a window rectangle into the backing image, each as a
// Zoom x Zoom square, row by row in this thread (Qt's own copy hands tall rectangles to a pool
// of threads, whose wake-ups cost more than the copy). The canvas's pixels are opaque, so
// they read the same in every format the backing image may have.
void CopyCanvas(QImage& target, const QRect& windowRect)
{
    const QRect rect = windowRect & WindowRect(CanvasBounds()) & target.rect();
    if (rect.isEmpty())
        return;
    const Platform::TPixelImage& canvas = Canvas->Image;
    const int zoom = Zoom;  // a local copy: the stores below could otherwise be Zoom itself
    uchar* const bits = target.bits();
    const qsizetype bytesPerLine = target.bytesPerLine();
    auto rowOf = [bits, bytesPerLine](int y) { return reinterpret_cast<std::uint32_t*>(bits + y * bytesPerLine); };
    const std::size_t rowBytes = static_cast<std::size_t>(rect.width()) * 4;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        std::uint32_t* out = rowOf(y) + rect.left();
        const std::uint32_t* in = canvas.Row(y / zoom);
        // The later window rows of a canvas row repeat the first one written.
        if (zoom == 1)
            std::memcpy(out, in + rect.left(), rowBytes);
        else if (zoom == 2 && y % 2 == 0 && y < rect.bottom())
            ZoomRowPair(out, rowOf(++y) + rect.left(), in, rect.left(), rect.right());
        else if (y > rect.top() && y % zoom != 0)
            std::memcpy(out, rowOf(y - 1) + rect.left(), rowBytes);
        else
            ZoomRow(out, in, rect.left(), rect.right(), zoom);
    }
}

// Asks for the backing image's lines under a repaint's rectangles before any is written:
// they lie a window row apart each and were last written a tick ago, and asked for all at
// once the memory fetches them side by side instead of one after the other. A repaint
// larger than the caches gains nothing, so only its first rows are asked for.
void PrefetchForWriting(QImage& target, const QRegion& region)
{
    constexpr std::ptrdiff_t LineBytes = 64;
    constexpr std::ptrdiff_t MostBytes = 256 * 1024;
    uchar* const bits = target.bits();
    const qsizetype bytesPerLine = target.bytesPerLine();
    const QRect bounds = target.rect();
    std::ptrdiff_t asked = 0;
    for (const QRect& windowRect : region) {
        const QRect rect = windowRect & bounds;
        const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(rect.width()) * 4;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const uchar* const first = bits + y * bytesPerLine + static_cast<std::ptrdiff_t>(rect.left()) * 4;
            for (std::ptrdiff_t offset = 0; offset < rowBytes; offset += LineBytes)
                __builtin_prefetch(first + offset, 1);
            __builtin_prefetch(first + rowBytes - 1, 1);  // the last line, where the row ends past a line's start
            asked += rowBytes;
            if (asked >= MostBytes)
                return;
        }
    }
}

// A new backing image (the first paint's, or one after a resize) has its pages before its
// first paint writes all of it: Qt's image is plain memory, whose 4 KB pages came one by one
// as the first paint wrote it, a few thousand of them on the way to the first question.
const uchar* PagesTaken = nullptr;
std::future<void> PagesComing;

// Whether image is a backing image whose pages are not put under it yet; from now on they
// count as put.
bool PagesStillToPut(const QImage& image)
{
    if (image.constBits() == PagesTaken)
        return false;
    PagesTaken = image.constBits();
    return true;
}

void PutPagesUnder(QImage& target)
{
    if (PagesComing.valid())
        PagesComing.get();
    if (PagesStillToPut(target))
        Pages::PutUnder(target.bits(), static_cast<std::size_t>(target.sizeInBytes()));
}

// On X11 the backing image can be made as soon as the window is shown, and its pages put
// under it in a thread of their own while the X server maps the window and reports it exposed.
void PutPagesUnderSoon(QWidget& window)
{
    QBackingStore* store = window.backingStore();
    if (!store || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (store->size() != window.size())
        store->resize(window.size());
    QImage* image = OwnBackingImage(store->paintDevice(), QPoint());
    if (!image || !PagesStillToPut(*image))
        return;
    unsigned char* const bits = image->bits();
    const auto bytes = static_cast<std::size_t>(image->sizeInBytes());
    try {
        PagesComing = std::async(std::launch::async, [bits, bytes] { Pages::PutUnder(bits, bytes); });
    } catch (const std::system_error&) {
        Pages::PutUnder(bits, bytes);
    }
}

void FillWhite(QImage& target, const QRect& windowRect)
{
    const QRect rect = windowRect & target.rect();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(target.scanLine(y));
        std::fill(row + rect.left(), row + rect.right() + 1, 0xFFFFFFFFu);
    }
}

// Qt splits the copy of a rectangle taller than about a hundred rows of the window among a
// pool of threads; where the backing image cannot be written directly, the canvas goes in
// bands no taller than this many window rows, which keeps it in this thread.
constexpr int CopyBandRows = 64;

// Paints the canvas pixels under a window rectangle with a painter, each as a Zoom x Zoom
// square. Scaling by a whole factor without smoothing repeats every pixel exactly.
void PaintCanvas(QPainter& painter, const QImage& canvas, const QRect& windowRect)
{
    const QRect source = CanvasRect(windowRect) & CanvasBounds();
    const int bandRows = std::max(CopyBandRows / Zoom, 1);
    for (int top = source.top(); top <= source.bottom(); top += bandRows) {
        const QRect band(source.left(), top, source.width(), std::min(bandRows, source.bottom() - top + 1));
        if (Zoom == 1)
            painter.drawImage(band.topLeft(), canvas, band);
        else
            painter.drawImage(WindowRect(band), canvas, band);
    }
}

} // namespace

QRect ScreenGeometry()
{
    const QScreen* screen = Screens::Chosen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

QRect WindowRect(const QRect& canvasRect)
{
    return {canvasRect.x() * Zoom, canvasRect.y() * Zoom, canvasRect.width() * Zoom,
            canvasRect.height() * Zoom};
}

QRect CanvasRect(const QRect& windowRect)
{
    return QRect(QPoint(FloorDiv(windowRect.left(), Zoom), FloorDiv(windowRect.top(), Zoom)),
                 QPoint(FloorDiv(windowRect.right(), Zoom), FloorDiv(windowRect.bottom(), Zoom)));
}

namespace {

// A region of canvas pixels in window pixels. Scaling keeps a region's bands, so the
// rectangles go over as they are.
QRegion WindowRegion(const QRegion& canvasRegion)
{
    if (Zoom == 1)
        return canvasRegion;
    static std::vector<QRect> rects;
    rects.clear();
    for (const QRect& rect : canvasRegion)
        rects.push_back(WindowRect(rect));
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

} // namespace

void ShowTouched(bool paintNow)
{
    if (TouchedTiles::Empty() || !Grundfenster || !Canvas)
        return;
    QTimer* timer = Grundfenster->RepaintTimer();
    if (const int dueIn = RepaintDueIn(); dueIn > 0) {
        if (!timer->isActive())
            timer->start(dueIn);
        return;
    }
    timer->stop();
    LastRepaint = Clock::now();
    const QImage canvas = CanvasImage::View(Canvas->Image);
    const QRegion touched = ShownPicture::Changed(canvas, WindowRegion(TouchedTiles::Take(canvas.rect())), Zoom,
                                                  ShownPicture::RectangleCostAt(Zoom));
    if (touched.isEmpty())
        return;
    if (paintNow)
        Grundfenster->repaint(touched);
    else
        Grundfenster->update(touched);
}

FrontEnd::TWindowSize WindowSize()
{
    if (!Grundfenster)
        return {};
    return {Grundfenster->width() / Zoom, Grundfenster->height() / Zoom};
}

void SleepUntilKey()
{
    if (!Grundfenster || KeyPressed() || !Grundfenster->Timer()->isActive())
        return;
    SleepsUntilKey = true;
    Grundfenster->Timer()->stop();
}

void WakeForKey()
{
    if (!SleepsUntilKey)
        return;
    SleepsUntilKey = false;
    if (Grundfenster)
        Grundfenster->Timer()->start();
}

void TakeEvents(int ms)
{
    QTimer* ticks = Grundfenster ? Grundfenster->Timer() : nullptr;
    const bool ticking = ticks && ticks->isActive();
    if (ticking)
        ticks->stop();
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    if (ticking)
        ticks->start();
}

TGrundfenster::TGrundfenster() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    Grundfenster = this;
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    if (QScreen* screen = Screens::Chosen())
        setScreen(screen);
    setGeometry(ScreenGeometry());
    TouchedTiles::Clear();
    ShownPicture::Forget();
    SleepsUntilKey = false;
    repaintTimer_ = new QTimer(this);
    repaintTimer_->setTimerType(Qt::PreciseTimer);
    repaintTimer_->setSingleShot(true);
    connect(repaintTimer_, &QTimer::timeout, this, [] { ShowTouched(false); });
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
    KeyboardBackUntil = Clock::time_point();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, KeyboardLost);
    OnCreate();

    // Qt delivers no tick while the previous one is still running; ticks come only
    // from the event loop, so none arrives before the program runs it.
    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(1);
    connect(timer_, &QTimer::timeout, this, &TGrundfenster::OnTimer);
    timer_->start();
}

TGrundfenster::~TGrundfenster()
{
    if (Grundfenster == this)
        Grundfenster = nullptr;
    if (Canvas == &WindowCanvas)
        WindowCanvas.Changed = nullptr;
    // Without the window the picture is shown nowhere, so it is its own size.
    Zoom = 1;
}

void TGrundfenster::OnCreate()
{
    // The desktop reports its size after its own scale factor; the zoom comes on top.
    const QRect screen = ScreenGeometry();
    Zoom = ZoomFactor(ZoomRequest, screen.width(), screen.height());
    // The window's copy of what it shows comes meanwhile, for the first paint.
    const QSize picture(screen.width() / Zoom, screen.height() / Zoom);
    ShownPicture::Prepare(picture);
    SharedCanvas::PrepareCanvas(WindowCanvas, picture.width(), picture.height());
    WindowCanvas.Changed = NoteTouched;
    setWindowTitle(QtString::ToQString(ProgramName));
}

void TGrundfenster::OnTimer()
{
    const QString caption = QtString::ToQString(ProgramName);
    if (windowTitle() != caption)
        setWindowTitle(caption);
    Tick();
}

void TGrundfenster::paintEvent(QPaintEvent* event)
{
    // Only the rectangles that changed, not their bounding box: a slanted line touches a
    // thin band of the screen.
    const QRegion& region = event->region();
    const QRegion outside =
        Canvas ? region.subtracted(QRegion(WindowRect(CanvasBounds()))) : region;
    // A paint into the window's backing image (not a grab of the window into a picture of
    // its own) is what the window shows; where that image takes the canvas's pixels as they
    // are, they are copied without a painter.
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    const bool shows = device && backingStore() && device == backingStore()->paintDevice();
    QImage* target = shows ? OwnBackingImage(device, offset) : nullptr;
    if (target) {
        PutPagesUnder(*target);
        if (Canvas) {
            const QImage canvas = CanvasImage::View(Canvas->Image);
            PrefetchForWriting(*target, region);
            for (const QRect& rect : region) {
                CopyCanvas(*target, rect);
                ShownPicture::Painted(canvas, CanvasRectWithin(rect));
            }
        }
        // Beyond a backing image smaller than the window the window color shows.
        for (const QRect& rect : outside)
            FillWhite(*target, rect);
        return;
    }
    QPainter painter(this);
    if (Canvas) {
        const QImage canvas = CanvasImage::View(Canvas->Image);
        for (const QRect& rect : region) {
            PaintCanvas(painter, canvas, rect);
            if (shows)
                ShownPicture::Painted(canvas, CanvasRectWithin(rect));
        }
    }
    for (const QRect& rect : outside)
        painter.fillRect(rect, Qt::white);
}

void TGrundfenster::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A window larger than the screen it was made for still draws everywhere.
    const int pictureWidth = width() / Zoom, pictureHeight = height() / Zoom;
    if (Canvas && (pictureWidth > Canvas->Image.Width || pictureHeight > Canvas->Image.Height))
        Platform::ResizeCanvas(*Canvas, std::max(pictureWidth, Canvas->Image.Width),
                               std::max(pictureHeight, Canvas->Image.Height));
}

// QWidget's handlers only repaint the window (the input method it would hide on losing the
// focus is never enabled for this window, which takes keys, not text).
void TGrundfenster::focusInEvent(QFocusEvent*) {}

void TGrundfenster::focusOutEvent(QFocusEvent*) {}

void TGrundfenster::keyPressEvent(QKeyEvent* event)
{
    std::uint16_t key = QtKeys::VirtualKey(event->key());
    const TShiftState shift = QtKeys::ShiftState(event->modifiers());
    OnKeyDown(key, shift);
    if (IsSpecialKey(key) || (shift & ssAlt && !(shift & ssCtrl)))
        return;
    for (char ch : QtString::FromQString(event->text()))
        OnKeyPressed(ch);
}

bool TGrundfenster::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched != this) {
        const auto* keyEvent = static_cast<const QKeyEvent*>(event);
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget != nullptr && widget->window() != this &&
            QtKeys::ShiftState(keyEvent->modifiers()) == ssCtrl && QtKeys::VirtualKey(keyEvent->key()) == VkC)
            RunTime::Halt();
    }
    return QWidget::eventFilter(watched, event);
}

void CreateForm()
{
    if (!Grundfenster)
        new TGrundfenster();
}

namespace {

void ShowFullScreen()
{
    if (QScreen* screen = Screens::Chosen())
        Grundfenster->setScreen(screen);
    Grundfenster->setGeometry(ScreenGeometry());
    Grundfenster->setWindowState(Qt::WindowFullScreen);
    Grundfenster->show();
    PutPagesUnderSoon(*Grundfenster);
    Grundfenster->raise();
    Grundfenster->activateWindow();
}

// A Wayland client cannot take the keyboard itself, and weston gives it to nobody when a
// question over a full-screen window closes: keys went nowhere until the picture was clicked.
// Natively the window then has no focus at all; through Xwayland it has it for a moment (it
// takes it, as X11 lets it) and loses it again a few hundred milliseconds later. Where the
// window is without the keyboard KeyboardBackWait after the question closed, or loses it
// within KeyboardBackTime, the window is shown anew, once, which a compositor activates.
// Window systems that hand the keyboard back do so within a round trip; under weston, keys
// typed meanwhile go nowhere.
constexpr int KeyboardBackWait = 100;   // [milliseconds]
constexpr int KeyboardBackTime = 1000;  // [milliseconds]

void TakeKeyboardBack()
{
    if (!Grundfenster || !Grundfenster->isVisible() || Clock::now() >= KeyboardBackUntil ||
        QGuiApplication::focusWindow() || QApplication::activeModalWidget())
        return;  // the window has it, or a question or message is open, or the window is gone
    KeyboardBackUntil = Clock::time_point();
    // Shown anew as it is, full screen as ShowMainWindow made it: a slow machine, where the
    // keyboard comes back later than KeyboardBackWait, sees nothing but the window shown again.
    Grundfenster->hide();
    Grundfenster->show();
    Grundfenster->raise();
    Grundfenster->activateWindow();
}

void KeyboardLost(QWindow* focus)
{
    if (!focus && Clock::now() < KeyboardBackUntil)
        QTimer::singleShot(KeyboardBackWait, Grundfenster, TakeKeyboardBack);
}

} // namespace

void ShowMainWindow()
{
    CreateForm();
    ShowFullScreen();
}

void ActivateMainWindow()
{
    if (!Grundfenster)
        return;
    Grundfenster->raise();
    Grundfenster->activateWindow();
    KeyboardBackUntil = Clock::now() + std::chrono::milliseconds(KeyboardBackTime);
    QTimer::singleShot(KeyboardBackWait, Grundfenster, TakeKeyboardBack);
}

bool MainWindowActive()
{
    return Grundfenster && Grundfenster->isActiveWindow();
}

} // namespace FensterGraf
