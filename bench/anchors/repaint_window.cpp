// The yardstick of the repaint: a bare Qt window of the screen's size that every 16 ms moves
// a square of side pixels (argument, 24 unless given) along a circle in an image and
// repaints where it was and where it is, about as many pixels as one orbit step changes.
// It paints with QPainter as a plain Qt program would.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

class Window : public QWidget {
public:
    explicit Window(int side) : side_(side)
    {
        setWindowTitle(QStringLiteral("anchor"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(QGuiApplication::primaryScreen()->geometry());
        image_ = QImage(size(), QImage::Format_RGB32);
        image_.fill(Qt::white);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
        timer_.start(16);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        for (const QRect& rect : event->region())
            painter.drawImage(rect.topLeft(), image_, rect);
    }

private:
    void Step()
    {
        angle_ += 2 * M_PI / 400;
        const int x = width() / 2 + static_cast<int>(300 * std::cos(angle_));
        const int y = height() / 2 + static_cast<int>(300 * std::sin(angle_));
        const QRect square(x, y, side_, side_);
        {
            QPainter painter(&image_);
            painter.fillRect(last_, Qt::white);
            painter.fillRect(square, Qt::blue);
        }
        update(QRegion(last_) + square);
        last_ = square;
    }

    int side_;
    double angle_ = 0;
    QRect last_;
    QImage image_;
    QTimer timer_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Window window(argc > 1 ? std::max(1, std::atoi(argv[1])) : 24);
    window.show();
    return app.exec();
}
