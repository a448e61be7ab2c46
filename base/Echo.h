// How messages show text that came from outside (arguments, file names): bounded, control
// characters and bytes that are not UTF-8 written as escapes, so that no byte of it can move
// the terminal or break the message; the message puts its own quotes around it. Plain C++:
// the GIF writer uses it.
#pragma once

#include <string>
#include <string_view>

namespace Echo {

constexpr int ArgumentLimit = 40;  // characters of an argument that a message shows
constexpr int PathLimit = 72;      // characters of a file's path that a message shows

// At most ArgumentLimit characters of text, control characters and bytes that are not UTF-8
// written as escapes (\n, \x01, \xFF), an ellipsis where it was cut.
std::string Argument(std::string_view text);

// A path as Argument shows text, but at most PathLimit characters, shortened in the middle of
// its folder, so that the start of the path and the file's own name stay; a file name too
// long by itself is shortened in its middle.
std::string Path(std::string_view path);

} // namespace Echo
