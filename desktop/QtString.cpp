// Through the program's own decoder, so that the desktop and every other front end read a
// byte alike.
#include "desktop/QtString.h"

#include "platform/Win1252.h"

namespace QtString {

QString ToQString(std::string_view text)
{
    return QString::fromStdString(Win1252::ToUtf8(text));
}

std::string FromQString(const QString& text)
{
    return Win1252::FromUtf8(text.toStdString());
}

} // namespace QtString
