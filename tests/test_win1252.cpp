// Windows-1252 and UTF-8 by the program's own tables: every byte and back, the thirty-two
// bytes 0x80..0x9F, malformed UTF-8 (one '?' for the lead byte of a broken sequence and for
// each byte that continues nothing, as Qt counts them), and the choice of a file's encoding.
#include "platform/Win1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Win1252, EveryByteGoesToUtf8AndBack)
{
    for (int byte = 0; byte < 256; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        EXPECT_EQ(Win1252::FromUtf8(Win1252::ToUtf8(text)), text) << byte;
        EXPECT_EQ(Win1252::Encode(Win1252::Decode(static_cast<unsigned char>(byte))), static_cast<char>(byte)) << byte;
    }
}

TEST(Win1252, CharactersOfTheHighBytes)
{
    const struct {
        std::string text, utf8;
    } cases[] = {
        {"\x80", "\u20AC"},  // euro sign
        {"\x95", "\u2022"},  // bullet, the mark of a refused number
        {"\x96", "\u2013"},  // en dash
        {"\x84", "\u201E"},  // German opening quote
        {"\x93", "\u201C"},  // German closing quote
        {"\x9F", "\u0178"},
        {"\x81", "\u0081"},  // unassigned: the C1 control of its value
        {"\xE4\xF6\xFC\xDF", "äöüß"},
        {"Exzentrizit\xE4t", "Exzentrizität"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Win1252::ToUtf8(c.text), c.utf8) << c.utf8;
        EXPECT_EQ(Win1252::FromUtf8(c.utf8), c.text) << c.utf8;
    }
}

TEST(Win1252, WhatItCannotHoldAndMalformedUtf8BecomeQuestionMarks)
{
    const struct {
        const char* name;
        std::string utf8, text;
        bool valid;
    } cases[] = {
        {"a character beyond Windows-1252", "\u263C", "?", true},
        {"beyond the basic plane", "a\U0001F600b", "a?b", true},
        {"a stray continuation byte", "a\x80z", "a?z", false},
        {"a start without its continuation", "a\xC3z", "a?z", false},
        {"a start at the very end", "a\xE2\x82", "a??", false},
        {"overlong forms", "\xC0\xAF\xE0\x80\xAF", "?????", false},
        {"a surrogate", "\xED\xA0\x80", "???", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????", false},
        {"bytes that start nothing", "\xF5\xFF", "??", false},
        {"a broken start then a good character", "\xE2\x82\xC3\xA4", "??\xE4", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Win1252::FromUtf8(c.utf8), c.text);
        // Valid UTF-8 is read as UTF-8; anything else is taken as Windows-1252 bytes.
        EXPECT_EQ(Win1252::FromUtf8OrWin1252(c.utf8), c.valid ? c.text : c.utf8);
    }
    EXPECT_EQ(Win1252::FromUtf8OrWin1252("Fl\xE4" "che"), "Fl\xE4" "che") << "a Windows-1252 file";
    EXPECT_EQ(Win1252::FromUtf8OrWin1252("Fläche"), "Fl\xE4" "che") << "a UTF-8 file";
}

TEST(Win1252, PathsAreShownAsValidUtf8)
{
    EXPECT_EQ(Win1252::ShownUtf8("/home/Пётр/Bilder ☉"), "/home/Пётр/Bilder ☉");
    EXPECT_EQ(Win1252::ShownUtf8("/tmp/\xFF" "a\xC3"), "/tmp/\uFFFD" "a\uFFFD");
    EXPECT_EQ(Win1252::ShownUtf8("/\xF0\x9F\x98\x80"), "/\U0001F600");
}

} // namespace
