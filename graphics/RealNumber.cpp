// Reads a real number written with a decimal point, whatever the locale: blanks, a sign,
// digits, a point with digits, an exponent, nothing after; at least one digit before the
// exponent. Rejects a text at the first character that does not fit, and a number a double
// cannot hold at its exponent.
#include "graphics/RealNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace RealNumber {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Value of a string of decimal digits times 10^scale, correctly rounded; false when its
// magnitude exceeds the largest double. A value too small for a double underflows to 0.
bool DecimalValue(const std::string& digits, std::int64_t scale, double& value)
{
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        value = 0.0;
        return true;
    }
    std::size_t last = digits.find_last_not_of('0');
    scale += static_cast<std::int64_t>(digits.size() - 1 - last);
    const auto count = static_cast<std::int64_t>(last - first + 1);
    // The value lies in [10^(count-1+scale), 10^(count+scale)); doubles span about
    // 4.9e-324 to 1.8e308, so beyond these bounds the answer is known without converting.
    const std::int64_t magnitude = count - 1 + scale;
    if (magnitude > 308)
        return false;
    if (magnitude < -400) {
        value = 0.0;
        return true;
    }
    // The C library rounds correctly. It is handed digits, "e" and a signed exponent only, no
    // decimal point: the one part of a number that a locale (the one the window system set
    // from the environment) may spell otherwise never enters. A value too small for a double
    // comes back as 0 or a subnormal, one too big as an infinity.
    const std::string number =
        digits.substr(first, last - first + 1) + 'e' + std::to_string(scale);
    const double result = std::strtod(number.c_str(), nullptr);
    if (std::isinf(result))
        return false;
    value = result;
    return true;
}

// The digits read so far taken as a whole number; a number too big for a double gives
// the largest double, never an infinity.
double WholeNumber(const std::string& digits)
{
    double value = 0.0;
    if (!DecimalValue(digits, 0, value))
        value = std::numeric_limits<double>::max();
    return value;
}

} // namespace

void StrToReal(const std::string& text, double& x, int& errorPos)
{
    const std::size_t length = text.size();
    std::size_t i = 0;  // 0-based index of the next character
    std::string digits; // every digit before and after the point, in order
    std::int64_t fractionDigits = 0;

    const auto fail = [&](std::size_t index) {
        errorPos = static_cast<int>(index + 1);
        x = WholeNumber(digits);
    };

    while (i < length && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t numberStart = i;
    while (i < length && IsDigit(text[i]))
        digits += text[i++];
    if (i < length && text[i] == '.') {
        ++i;
        while (i < length && IsDigit(text[i])) {
            digits += text[i++];
            ++fractionDigits;
        }
    }
    // A number needs a digit before its exponent: a lone point, a sign, "e5" are no number.
    if (digits.empty())
        return fail(i);

    std::int64_t exponent = 0;
    std::size_t exponentStart = std::string::npos;
    bool exponentFits = true;
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < length && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        if (i == length)
            return fail(length);
        if (!IsDigit(text[i]))
            return fail(i);
        exponentStart = i;
        // Beyond 2^31 the exponent is rejected anyway; stop growing so nothing overflows.
        constexpr std::int64_t Limit = std::int64_t{1} << 31;
        while (i < length && IsDigit(text[i])) {
            if (exponent <= Limit)
                exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (exponentNegative)
            exponent = -exponent;
        exponentFits = exponent >= std::numeric_limits<std::int32_t>::min() &&
                       exponent <= std::numeric_limits<std::int32_t>::max();
    }
    if (i < length)
        return fail(i);

    double value = 0.0;
    if (!exponentFits || !DecimalValue(digits, exponent - fractionDigits, value)) {
        // Too big for a double: blame the exponent, or the first digit when there is none.
        const std::size_t blamed = exponentStart != std::string::npos ? exponentStart : numberStart;
        errorPos = static_cast<int>(blamed + 1);
        x = exponentStart != std::string::npos ? WholeNumber(digits) : 0.0;
        return;
    }
    errorPos = 0;
    x = negative ? -value : value;
}

void CommaStrToReal(const std::string& text, double& x, int& errorPos)
{
    std::string number = text;
    std::replace(number.begin(), number.end(), ',', '.');
    StrToReal(number, x, errorPos);
}

} // namespace RealNumber
