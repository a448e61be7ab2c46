// Program strings (Windows-1252) and UTF-8 to and from Qt's Unicode strings, at the desktop's
// edge.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace QtString {

QString ToQString(std::string_view text);  // Windows-1252 text
// Characters that Windows-1252 cannot hold become '?'.
std::string FromQString(const QString& text);

} // namespace QtString
