// The yardstick of the start: a bare Qt program that shows a white window over the whole
// screen and, once that is painted, one line of text in a window of its own (named "anchor"),
// as the program shows its first question over its picture. With ANCHOR_ALONE set in the
// environment it shows only the line of text, the bare Qt program the start is weighed
// against. Nothing of the program is in it.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

class Screen : public QWidget {
public:
    Screen() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle(QStringLiteral("anchor-screen"));
        setGeometry(QGuiApplication::primaryScreen()->geometry());
        label_.setWindowTitle(QStringLiteral("anchor"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        if (!asked_) {
            asked_ = true;
            QTimer::singleShot(0, this, [this] {
                label_.resize(label_.sizeHint());
                label_.show();
            });
        }
    }

private:
    QLabel label_{QStringLiteral("Exzentrizität e (0 <= e < 1)?")};
    bool asked_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ANCHOR_ALONE")) {
        QLabel label(QStringLiteral("Exzentrizität e (0 <= e < 1)?"));
        label.setWindowTitle(QStringLiteral("anchor"));
        label.show();
        return app.exec();
    }
    Screen screen;
    screen.show();
    return app.exec();
}
