// An error that ends a tick is shown in a German message box that does not block: the
// timer goes on behind it, and closing it gives the main window the focus back. An error the
// run goes on from (an info text that cannot be read) waits for its box to be closed. Their
// font and icon grow with the main window's zoom; Ctrl+C in them ends the program.
#include "desktop/ErrorReport.h"

#include "desktop/MainWindow.h"
#include "desktop/QtString.h"

#include <QMessageBox>
#include <QPointer>
#include <QStyle>

namespace FensterGraf {
namespace {

// One box at a time: an error repeated on every tick must not open a thousand boxes.
QPointer<QMessageBox> OpenBox;

// The box's own font and warning icon, Zoom times their usual size.
void ZoomBox(QMessageBox& box)
{
    if (Zoom == 1)
        return;
    QFont font = box.font();
    if (font.pixelSize() > 0)
        font.setPixelSize(Zoomed(font.pixelSize()));
    else
        font.setPointSizeF(font.pointSizeF() * Zoom);
    box.setFont(font);
    const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    box.setIconPixmap(
        box.style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, &box).pixmap(Zoomed(iconSize)));
}

QMessageBox* MakeBox(const std::string& text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QtString::ToQString(ProgramName),
                                QString::fromUtf8(text), QMessageBox::Ok, Grundfenster);
    ZoomBox(*box);
    QObject::connect(box, &QMessageBox::finished, [] { ActivateMainWindow(); });
    return box;
}

} // namespace

void ShowErrorMessage(const std::string& text)
{
    if (OpenBox)
        return;
    QMessageBox* box = MakeBox(text);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    OpenBox = box;
    box->show();
    box->raise();
    box->activateWindow();
}

void ShowErrorMessageAndWait(const std::string& text)
{
    QMessageBox* box = MakeBox(text);
    box->exec();
    delete box;
}

void ShowError(const std::string& text, bool wait)
{
    if (wait)
        ShowErrorMessageAndWait(text);
    else
        ShowErrorMessage(text);
}

} // namespace FensterGraf
