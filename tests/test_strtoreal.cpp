// StrToReal: accepted texts with their values, rejected texts with the position blamed and
// the value left behind (the digits read so far as one whole number).
#include "graphics/ValueInput.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>

namespace {

struct Case {
    const char* name;
    std::string text;
    double x;      // value accepted, or left behind on rejection
    int errorPos;  // 0 when accepted
};

// Values are worked by hand from the grammar: blanks, sign, digits, point and digits,
// exponent letter, sign and at least one digit, end of text. Expected doubles are the
// nearest doubles to the decimal values written here.
const std::array<Case, 41> Cases = {{
    {"leading blank skipped", " 0.5", 0.5, 0},
    {"trailing blank rejected", "0.5 ", 5, 4},
    {"empty text", "", 0, 1},
    {"lone sign", "+", 0, 2},
    {"blanks only", "   ", 0, 4},
    {"sign and point", "-.5", -0.5, 0},
    {"negative exponent", "5e-1", 0.5, 0},
    {"capital exponent letter", "5E+1", 50, 0},
    {"exponent without digit", "1e", 1, 3},
    {"letter after digits", "12x", 12, 3},
    {"value without sign or point", "-1.5x", 15, 5},
    {"second point", "1.2.3", 12, 4},
    // A number needs a digit before its exponent: where one is due, the text is refused.
    {"lone point", ".", 0, 2},
    {"sign and point alone", "-.", 0, 3},
    {"blank, sign and point", " +.", 0, 4},
    {"exponent without digits before", "e5", 0, 1},
    {"capital exponent letter without digits before", "E-985", 0, 1},
    {"point and exponent without digits", ".e-6", 0, 2},
    {"sign, point and exponent without digits", "-.E1", 0, 3},
    {"point before a lone digit", ".5", 0.5, 0},
    {"tab is no blank", "\t1", 0, 1},
    {"comma is no point", "1,5", 1, 2},
    {"exponent sign without digit", "5e+", 5, 4},
    {"letter after exponent letter", "5ex", 5, 3},
    {"exponent digits not in the value left", "2e3x", 2, 4},
    {"point without fraction", "7.", 7, 0},
    {"blank after sign", "- 1", 0, 2},
    {"many digits rounded once", "123456789012345678901234567890", 1.2345678901234568e29, 0},
    {"long fraction rounded once", "0.1000000000000000055511151231257827", 0.1, 0},
    {"largest double", "1.7976931348623157e308", std::numeric_limits<double>::max(), 0},
    {"smallest subnormal", "4.9e-324", std::numeric_limits<double>::denorm_min(), 0},
    {"underflow passes as zero", "-2.5e-400", 0, 0},
    {"big mantissa, small exponent", "1" + std::string(400, '0') + "e-100", 1e300, 0},
    // A number a double cannot hold is rejected where it fails: at its exponent.
    {"overflow by exponent", "1e400", 1, 3},
    {"overflow just above the largest double", "1.7976931348623159e308", 1.7976931348623159e16, 20},
    {"exponent beyond 32 bits", "1e99999999999", 1, 3},
    {"exponent beyond 32 bits, zero mantissa", "0e2147483648", 0, 3},
    {"negative exponent beyond 32 bits", "1e-2147483649", 1, 4},
    {"negative exponent at the 32-bit limit", "1e-2147483648", 0, 0},
    {"exponent at the 32-bit limit overflows", "1e2147483647", 1, 3},
    // Without an exponent the whole number is blamed from its first digit.
    {"overflow without exponent", " -1" + std::string(309, '0'), 0, 3},
}};

TEST(StrToReal, TableOfTexts)
{
    for (const Case& c : Cases) {
        double x = -12345.0;
        int errorPos = -1;
        ModulGraf::StrToReal(c.text, x, errorPos);
        EXPECT_EQ(errorPos, c.errorPos) << c.name << ": \"" << c.text.substr(0, 40) << '"';
        EXPECT_EQ(x, c.x) << c.name << ": \"" << c.text.substr(0, 40) << '"';
        EXPECT_TRUE(std::isfinite(x)) << c.name;
    }
}

// Far too many digits leave the largest double behind, never an infinity.
TEST(StrToReal, HugeRejectedWholeNumberStaysFinite)
{
    double x = 0;
    int errorPos = 0;
    ModulGraf::StrToReal(std::string(400, '9') + "x", x, errorPos);
    EXPECT_EQ(errorPos, 401);
    EXPECT_EQ(x, std::numeric_limits<double>::max());
}

TEST(StrToReal, ExponentOfManyDigitsEndsQuickly)
{
    double x = 0;
    int errorPos = 0;
    ModulGraf::StrToReal("1e-" + std::string(1000000, '9'), x, errorPos);
    EXPECT_EQ(errorPos, 4);
    EXPECT_EQ(x, 1);
}

// The window system sets the C library's locale from the environment; in German the C
// library's own reading takes a comma for the point. The parser reads the same texts to the
// same bits there as in the "C" locale. The locale is compiled from the system's sources into
// a folder of the test's own, so no installed locale is needed.
TEST(StrToReal, SameValuesInALocaleWithADecimalComma)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orbiskop_locale_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string make = "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() +
                             "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0 || !std::filesystem::exists(folder / "de_DE.UTF-8" / "LC_NUMERIC")) {
        std::filesystem::remove_all(folder);
        GTEST_SKIP() << "localedef or the de_DE locale source (Debian package locales) is missing";
    }
    const std::array<std::string, 8> texts = {"0.5", "-0.5", ".5", "5e-1", "+0.5",
                                              "0.1000000000000000055511151231257827",
                                              "4.9e-324", "1.7976931348623157e308"};
    std::array<double, texts.size()> inC{};
    for (std::size_t k = 0; k < texts.size(); ++k) {
        int errorPos = -1;
        ModulGraf::StrToReal(texts[k], inC[k], errorPos);
        ASSERT_EQ(errorPos, 0) << texts[k];
    }

    ::setenv("LOCPATH", folder.c_str(), 1);
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    ::unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
    // A C library without locales of its own (musl, emscripten's) takes the name and goes
    // on reading points: nothing to show there.
    if (!german || std::strtod("0,5", nullptr) != 0.5) {
        std::setlocale(LC_ALL, "C");
        GTEST_SKIP() << "this C library reads numbers alike in every locale";
    }
    for (std::size_t k = 0; k < texts.size(); ++k) {
        double x = 0;
        int errorPos = -1;
        ModulGraf::StrToReal(texts[k], x, errorPos);
        EXPECT_EQ(errorPos, 0) << texts[k];
        EXPECT_EQ(std::memcmp(&x, &inC[k], sizeof x), 0) << texts[k] << ": " << x;
    }
    double x = 0;
    int errorPos = -1;
    ModulGraf::StrToReal("0,5", x, errorPos);
    EXPECT_EQ(errorPos, 2) << "a comma is no point, whatever the locale";
    ModulGraf::CommaStrToReal("0,5", x, errorPos);
    EXPECT_EQ(errorPos, 0);
    EXPECT_EQ(x, 0.5);
    std::setlocale(LC_ALL, "C");
}

} // namespace
