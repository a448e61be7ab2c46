// Program strings are 8-bit Windows-1252; UTF-8 is what files, terminals and window systems
// speak. These convert between them, with our own tables, the same on every front end.
#pragma once

#include <string>
#include <string_view>

namespace Win1252 {

// For literals written in UTF-8 source files: FromUtf8("Exzentrizität") gives the 8-bit text.
// Characters that Windows-1252 cannot hold become '?', and so do the bytes of malformed UTF-8
// (see ForEachCharacter).
std::string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::string_view text);
// Text from a file of either encoding: valid UTF-8 holding non-ASCII characters is read as
// UTF-8, anything else as Windows-1252.
std::string FromUtf8OrWin1252(std::string_view bytes);

// Bytes of the file system (a path) as UTF-8 text to show: valid UTF-8 stays as it is, each
// malformed sequence becomes U+FFFD.
std::string ShownUtf8(std::string_view bytes);

// The Unicode character of a Windows-1252 byte (the five bytes it leaves unassigned stand for
// the C1 controls of the same value), and the byte of a character, '?' where it has none.
char32_t Decode(unsigned char byte);
char Encode(char32_t code);

// UTF-8 decoded character by character: each character, or U+FFFD for the lead byte of a
// sequence that is malformed (cut short, overlong, a surrogate, beyond U+10FFFF) and for each
// byte that continues nothing, reading on after that byte, as Qt decodes. False where the
// bytes are not valid UTF-8.
bool ForEachCharacter(std::string_view utf8, void (*take)(void* context, char32_t code), void* context);

} // namespace Win1252
