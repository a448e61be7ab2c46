// Program strings are 8-bit Windows-1252; Qt speaks Unicode. These convert at the edge.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace Win1252 {

QString ToQString(std::string_view text);
// Characters that Windows-1252 cannot hold become '?'.
std::string FromQString(const QString& text);
// For literals written in UTF-8 source files: FromUtf8("Exzentrizität") gives the 8-bit text.
std::string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::string_view text);
// Text from a file of either encoding: valid UTF-8 holding non-ASCII characters is read as
// UTF-8, anything else as Windows-1252.
std::string FromUtf8OrWin1252(std::string_view bytes);

} // namespace Win1252
