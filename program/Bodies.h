// Bodies of the solar system by name: where an eccentricity is asked for (the dialog, the
// command line, the web page's address), the name of a planet, dwarf planet or comet stands
// for the eccentricity of its orbit. One table, each value with its reference, to four digits.
// Plain C++.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Bodies {

struct TBody {
    const char* German;       // the name the German label shows
    const char* English;      // the name the English label shows
    const char* OtherName;    // a further name that is read, or nullptr
    const char* Digits;       // the eccentricity as the reference gives it, to four digits
    double Eccentricity;      // the same number
    const char* Source;       // where the value comes from
};

// The body that text names (German or English name, any case, nothing else around it), or
// nullptr. text is Windows-1252 (the names themselves are ASCII).
const TBody* Find(std::string_view text);

// The eccentricity text means: a body's name, or a number with a decimal point or comma.
// False when it is neither; e is then unspecified. Says nothing about the range of e.
bool ReadEccentricity(const std::string& text, double& e);

// What the label shows after "Exzentrizität = ": for a body's name its value with the
// language's decimal separator and its name in the language ("0,0934 (Mars)"), otherwise the
// text as typed. Windows-1252.
std::string LabelText(const std::string& text);

// Every body, in the order of their distance from the sun (the comet last).
std::span<const TBody> All();

} // namespace Bodies
