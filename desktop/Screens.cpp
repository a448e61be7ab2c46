// The screens by --screen's numbers and names, and the one chosen for the window.
#include "desktop/Screens.h"

#include "base/Translation.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace Screens {

namespace {

// Cleared by Qt when the screen goes (a projector unplugged): the window then opens on the
// primary.
QPointer<QScreen> ChosenScreen;

bool IsNumber(const std::string& text)
{
    // Nine digits at most keep std::stoi in Find within a 32-bit int, since 999999999 fits but ten
    // digits may overflow and throw. An empty text or "-1" is no number and is tried as a name.
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

QList<QScreen*> InOrder()
{
    QList<QScreen*> screens = QGuiApplication::screens();
    // The primary is put in front only if it was removed from the list, so it never appears twice;
    // the others keep their order.
    if (QScreen* primary = QGuiApplication::primaryScreen(); primary && screens.removeOne(primary))
        screens.prepend(primary);
    return screens;
}

QScreen* Find(const std::string& request)
{
    const QList<QScreen*> screens = InOrder();
    // Up to nine digits always mean a position, never a name: with two screens "2" gives
    // screens[1], while "0" and "3" give nullptr without a search by name.
    if (IsNumber(request)) {
        const int number = std::stoi(request);
        return number >= 1 && number <= screens.size() ? screens[number - 1] : nullptr;
    }
    const QString name = QString::fromUtf8(request.data(), static_cast<qsizetype>(request.size()));
    for (QScreen* screen : screens)
        if (screen->name().compare(name, Qt::CaseInsensitive) == 0)
            return screen;
    return nullptr;
}

std::string NoSuchScreen(const std::string& quoted)
{
    using Translation::Fill;
    using Translation::Tr;
    std::string list;
    const QList<QScreen*> screens = InOrder();
    // Numbering InOrder's list from 1 makes each number shown here one that Find accepts for the
    // same screen, as long as the screens stay unchanged.
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect geometry = screens[i]->geometry();
        const std::string number = std::to_string(i + 1), name = screens[i]->name().toStdString(),
                          width = std::to_string(geometry.width()), height = std::to_string(geometry.height());
        if (!list.empty())
            list += ", ";
        list += i == 0 ? Fill(Tr("Screens", "%1 %2 (%3 × %4, Hauptbildschirm)"), {number, name, width, height})
                       : Fill(Tr("Screens", "%1 %2 (%3 × %4)"), {number, name, width, height});
    }
    if (list.empty())
        list = Tr("Screens", "keinen");
    return Fill(Tr("Screens", "--screen %1: diesen Bildschirm gibt es nicht. Es gibt: %2. Gewählt wird "
                              "mit der Nummer (1 ist der Hauptbildschirm) oder mit dem Namen."),
                {quoted, list});
}

QScreen* Chosen()
{
    return ChosenScreen ? ChosenScreen.data() : QGuiApplication::primaryScreen();
}

void Choose(QScreen* screen)
{
    // Only a guarded pointer is kept, not ownership; nullptr undoes the choice, and Chosen falls
    // back to the primary.
    ChosenScreen = screen;
}

} // namespace Screens
