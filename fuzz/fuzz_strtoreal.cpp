// The number parser on any text: the result is finite; errorPos lies within the text (or
// just past it); a text is accepted exactly when it has the number's form (blanks, sign,
// digits, point, exponent, at least one digit before the exponent) and its value fits a
// double, and then the value is strtod's (of the whole text, in the C locale), correctly
// rounded; the dialog's reading of a text with commas is the parser's reading of the same
// text with points.
#include "graphics/ValueInput.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number's form as a small automaton, independently of the parser: the 1-based
// position of the first character that does not fit, the length + 1 when the text ends
// where a digit is due, 0 when it fits. The mantissa needs a digit: without one, neither an
// exponent letter nor the end of the text fits.
int FormError(const std::string& text)
{
    enum { Blanks, Sign, Whole, Point, Fraction, Letter, ExponentSign, Exponent } state = Blanks;
    bool digits = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = IsDigit(c), sign = c == '+' || c == '-', letter = c == 'e' || c == 'E';
        switch (state) {
        case Blanks:
            if (c == ' ') continue;
            [[fallthrough]];
        case Sign:
            if (state == Blanks && sign) { state = Sign; continue; }
            [[fallthrough]];
        case Whole:
            if (digit) { state = Whole; digits = true; continue; }
            if (c == '.') { state = Point; continue; }
            if (letter && digits) { state = Letter; continue; }
            return static_cast<int>(i + 1);
        case Point:
        case Fraction:
            if (digit) { state = Fraction; digits = true; continue; }
            if (letter && digits) { state = Letter; continue; }
            return static_cast<int>(i + 1);
        case Letter:
            if (sign) { state = ExponentSign; continue; }
            [[fallthrough]];
        case ExponentSign:
        case Exponent:
            if (digit) { state = Exponent; continue; }
            return static_cast<int>(i + 1);
        }
    }
    const bool complete =
        digits && (state == Whole || state == Point || state == Fraction || state == Exponent);
    return complete ? 0 : static_cast<int>(text.size() + 1);
}

// Whether the exponent written after the letter fits a 32-bit integer.
bool ExponentFits(const std::string& text)
{
    const std::size_t letter = text.find_first_of("eE");
    if (letter == std::string::npos)
        return true;
    std::size_t i = letter + 1;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-')
        ++i;
    while (i + 1 < text.size() && text[i] == '0')
        ++i;
    const std::string digits = text.substr(i);
    const std::string limit = negative ? "2147483648" : "2147483647";
    return digits.size() < limit.size() || (digits.size() == limit.size() && digits <= limit);
}

[[noreturn]] void Fault(const std::string& text, const char* what, double x, int errorPos)
{
    std::fprintf(stderr, "StrToReal(\"%s\"): %s (x = %.17g, errorPos = %d)\n", text.c_str(),
                 what, x, errorPos);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 400)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    double x = 0;
    int errorPos = -1;
    ModulGraf::StrToReal(text, x, errorPos);

    if (!std::isfinite(x))
        Fault(text, "result not finite", x, errorPos);
    if (errorPos < 0 || errorPos > static_cast<int>(size) + 1)
        Fault(text, "error position outside the text", x, errorPos);

    const int formError = FormError(text);
    if (formError != 0) {
        if (errorPos != formError)
            Fault(text, "error position is not that of the first character out of form", x, errorPos);
    } else if (!ExponentFits(text)) {
        if (errorPos == 0)
            Fault(text, "accepted an exponent beyond 32 bits", x, errorPos);
    } else {
        // The C library's reading, in the C locale: the same value, correctly rounded; where
        // it overflows, the parser must refuse.
        errno = 0;
        char* end = nullptr;
        const double expected = std::strtod(text.c_str(), &end);
        const bool overflow = errno == ERANGE && std::isinf(expected);
        if (end != text.c_str() + size)
            Fault(text, "strtod does not read the whole text", x, errorPos);
        if (overflow) {
            if (errorPos == 0)
                Fault(text, "accepted a value beyond the largest double", x, errorPos);
        } else if (errorPos != 0) {
            Fault(text, "refused a number of the right form", x, errorPos);
        } else if (std::memcmp(&x, &expected, sizeof x) != 0) {
            Fault(text, ("value differs from strtod's " + std::to_string(expected)).c_str(), x, errorPos);
        }
    }

    // The dialog reads commas as points.
    if (text.find(',') != std::string::npos) {
        std::string points = text;
        std::replace(points.begin(), points.end(), ',', '.');
        double pointX = 0, commaX = 0;
        int pointError = -1, commaError = -1;
        ModulGraf::StrToReal(points, pointX, pointError);
        ModulGraf::CommaStrToReal(text, commaX, commaError);
        if (pointError != commaError || std::memcmp(&pointX, &commaX, sizeof pointX) != 0)
            Fault(text, "comma text read differently from the point text", commaX, commaError);
    }
    return 0;
}
