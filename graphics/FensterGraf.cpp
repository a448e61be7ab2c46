// The main window: module state shared by the library, the window's creation and painting
// (each canvas pixel as a sharp Zoom x Zoom square), and the timer that drives the program
// through TickProcedure.
#include "graphics/FensterGraf.h"

#include "graphics/TouchedTiles.h"
#include "platform/RunTime.h"
#include "platform/Translation.h"
#include "platform/Win1252.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace FensterGraf {

TGrundfenster* Grundfenster = nullptr;
std::string ProgramName;
TProcedure StartProcedure = EmptyProcedure;
TProcedure TickProcedure = EmptyProcedure;
int ZoomRequest = 0;

namespace {

Platform::TCanvas WindowCanvas;

using Clock = std::chrono::steady_clock;
Clock::time_point LastRepaint;
bool SleepsUntilKey = false;  // WaitForKey stopped the timer

// Milliseconds until the next repaint may be handed to the window.
int RepaintDueIn()
{
    const auto due = LastRepaint + std::chrono::milliseconds(MinRepaintInterval) - Clock::now();
    return due.count() <= 0 ? 0 : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(due).count());
}

// Each drawing operation reports what it touched; it is only noted here, and repainted once
// after the tick. The first note also sets the repaint timer, so that drawing outside a tick
// (and inside a dialog's event loop) reaches the screen too. Noted in the window's pixels, so
// that a zoomed picture repaints in tiles as fine as an unzoomed one.
void NoteTouched(const QRect& rect)
{
    const bool first = TouchedTiles::Empty();
    TouchedTiles::Mark(WindowRect(rect));
    if (first && Grundfenster && !Grundfenster->RepaintTimer()->isActive())
        Grundfenster->RepaintTimer()->start(RepaintDueIn());
}

int FloorDiv(int a, int b)
{
    return a / b - (a % b < 0 ? 1 : 0);
}

// Qt splits the copy of a rectangle taller than about a hundred rows among a pool of threads,
// whose wake-ups cost more than copying the narrow columns a step touches; copied in bands no
// taller than this, it stays in this thread. The pixels are the same.
constexpr int CopyBandRows = 64;

// Paints the canvas pixels under a window rectangle, each as a Zoom x Zoom square. Scaling
// by a whole factor without smoothing repeats every pixel exactly.
void PaintCanvas(QPainter& painter, const QRect& windowRect)
{
    const QRect source = CanvasRect(windowRect) & Canvas->Image.rect();
    for (int top = source.top(); top <= source.bottom(); top += CopyBandRows) {
        const QRect band(source.left(), top, source.width(), std::min(CopyBandRows, source.bottom() - top + 1));
        if (Zoom == 1)
            painter.drawImage(band.topLeft(), Canvas->Image, band);
        else
            painter.drawImage(WindowRect(band), Canvas->Image, band);
    }
}

} // namespace

QRect ScreenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

void EmptyProcedure() {}

int DefaultZoom(int screenHeight)
{
    return std::clamp(screenHeight / 1000, 1, MaxZoom);
}

int LargestZoom(int screenWidth, int screenHeight)
{
    const int across = std::max(screenWidth, 0) / MinPictureWidth, down = std::max(screenHeight, 0) / MinPictureHeight;
    return std::clamp(std::min(across, down), 1, MaxZoom);
}

int ZoomFactor(int request, int screenWidth, int screenHeight)
{
    if (request >= 1 && request <= MaxZoom)
        return request;
    return std::min(DefaultZoom(screenHeight), LargestZoom(screenWidth, screenHeight));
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

int Zoomed(int pixels)
{
    return pixels * Zoom;
}

void RepaintTouched(bool paintNow)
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
    const QRegion touched = TouchedTiles::Take(WindowRect(Canvas->Image.rect()));
    if (paintNow)
        Grundfenster->repaint(touched);
    else
        Grundfenster->update(touched);
}

void WaitForKey()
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

void SetDefaults()
{
    ProgramName = ProgramNameFromPath(RunTime::ParamStr(0));
    StartProcedure = EmptyProcedure;
    TickProcedure = EmptyProcedure;
    KeyQueue.clear();
    SleepsUntilKey = false;
}

std::string ProgramNameFromPath(const std::string& path)
{
    const std::size_t separator = path.find_last_of('/');
    std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    // Only a dot inside the file name starts an extension; a leading dot names a hidden file.
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

TGrundfenster::TGrundfenster() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    Grundfenster = this;
    SharedCanvas::Window = this;
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setGeometry(ScreenGeometry());
    TouchedTiles::Clear();
    SleepsUntilKey = false;
    repaintTimer_ = new QTimer(this);
    repaintTimer_->setTimerType(Qt::PreciseTimer);
    repaintTimer_->setSingleShot(true);
    connect(repaintTimer_, &QTimer::timeout, this, [] { RepaintTouched(); });
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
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
    if (SharedCanvas::Window == this)
        SharedCanvas::Window = nullptr;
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
    SharedCanvas::PrepareCanvas(WindowCanvas, screen.width() / Zoom, screen.height() / Zoom);
    WindowCanvas.Changed = NoteTouched;
    setWindowTitle(Win1252::ToQString(ProgramName));
}

void TGrundfenster::OnTimer()
{
    const QString caption = Win1252::ToQString(ProgramName);
    if (windowTitle() != caption)
        setWindowTitle(caption);
    try {
        TickProcedure();
    } catch (const std::exception& error) {
        ShowErrorMessage(RunTime::ErrorText(error));
    } catch (...) {
        ShowErrorMessage(Translation::Tr("FensterGraf", "Unbekannter Fehler"));
    }
    RepaintTouched();
}

void TGrundfenster::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Only the rectangles that changed, not their bounding box: a slanted line touches a
    // thin band of the screen.
    const QRegion& region = event->region();
    const QRegion outside =
        Canvas ? region.subtracted(QRegion(WindowRect(Canvas->Image.rect()))) : region;
    if (Canvas)
        for (const QRect& rect : region)
            PaintCanvas(painter, rect);
    // Beyond a backing image smaller than the window the window color shows.
    for (const QRect& rect : outside)
        painter.fillRect(rect, Qt::white);
}

void TGrundfenster::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A window larger than the screen it was made for still draws everywhere.
    const int pictureWidth = width() / Zoom, pictureHeight = height() / Zoom;
    if (Canvas && (pictureWidth > Canvas->Image.width() || pictureHeight > Canvas->Image.height()))
        Platform::ResizeCanvas(*Canvas, std::max(pictureWidth, Canvas->Image.width()),
                               std::max(pictureHeight, Canvas->Image.height()));
}

void CreateForm()
{
    if (!Grundfenster)
        new TGrundfenster();
}

void ShowMainWindow()
{
    CreateForm();
    Grundfenster->setGeometry(ScreenGeometry());
    Grundfenster->setWindowState(Qt::WindowFullScreen);
    Grundfenster->show();
    ActivateMainWindow();
}

void ActivateMainWindow()
{
    if (!Grundfenster)
        return;
    Grundfenster->raise();
    Grundfenster->activateWindow();
}

bool MainWindowActive()
{
    return Grundfenster && Grundfenster->isActiveWindow();
}

} // namespace FensterGraf
