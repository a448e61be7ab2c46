// The yardstick of the start: a bare Qt window that shows one line of text, laid out from
// the text's size before the window is shown (so the font is found before the window maps,
// as the program's first question does). Nothing of the program is in it.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Exzentrizität e (0 <= e < 1)?"));
    label.setWindowTitle(QStringLiteral("anchor"));
    label.resize(label.sizeHint());
    label.show();
    return app.exec();
}
