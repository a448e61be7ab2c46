// The program's own UTF-8 decoder against Qt's, which the desktop used before it: both give
// the same characters for any bytes, malformed ones included, so that an argument or a file
// name reads on every front end as it read on the desktop.
#include "desktop/QtString.h"
#include "platform/Win1252.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::string QtsReading(const std::string& bytes)
{
    std::string text;
    for (char32_t code : QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toUcs4())
        text.push_back(Win1252::Encode(code));
    return text;
}

TEST(QtString, OwnDecoderReadsAnyBytesAsQtDoes)
{
    // Bytes drawn mostly from where UTF-8 goes wrong: leads, continuations, the edges of the
    // ranges of overlong forms, surrogates and values beyond U+10FFFF.
    const unsigned char pool[] = {'a', '0', 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                  0xC3, 0xDF, 0xE0, 0xE2, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xFF};
    std::mt19937 random(20270103);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof pool - 1), length(1, 8);
    for (int round = 0; round < 100000; ++round) {
        std::string bytes(length(random), '\0');
        for (char& c : bytes)
            c = static_cast<char>(pool[pick(random)]);
        ASSERT_EQ(Win1252::FromUtf8(bytes), QtsReading(bytes)) << testing::PrintToString(bytes);
    }
}

TEST(QtString, ProgramStringsToQtAndBack)
{
    for (int byte = 1; byte < 256; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        EXPECT_EQ(QtString::FromQString(QtString::ToQString(text)), text) << byte;
    }
    EXPECT_EQ(QtString::ToQString("\x80 \x84\x93"), QString::fromUtf8("€ „“"));
    EXPECT_EQ(QtString::FromQString(QString::fromUtf8("☉")), "?");
}

} // namespace
