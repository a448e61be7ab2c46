// How messages show text that came from outside (arguments, file names): bounded, in German
// quotes, control characters and bytes that are not UTF-8 written as escapes, so that no
// byte of it can move the terminal or break the message. Plain C++: the GIF writer uses it.
#pragma once

#include <string>
#include <string_view>

namespace Echo {

constexpr int ArgumentLimit = 40;  // characters of an argument that a message shows
constexpr int PathLimit = 72;      // characters of a file's path that a message shows

// text in German quotes: at most ArgumentLimit characters, control characters and bytes that
// are not UTF-8 written as escapes (\n, \x01, \xFF), an ellipsis where it was cut.
std::string Quoted(std::string_view text);

// A path as Quoted shows an argument, but at most PathLimit characters, shortened in the
// middle of its folder, so that the start of the path and the file's own name stay; a file
// name too long by itself is shortened in its middle.
std::string QuotedPath(std::string_view path);
// The same without the quotes, for a notice that shows a path after its text.
std::string Path(std::string_view path);

} // namespace Echo
