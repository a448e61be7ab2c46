// The real-number parser that the dialog's value input and the command line share: a decimal
// point whatever the locale, a decimal comma where the reader asks for it. Plain C++; knows
// nothing of the dialog.
#pragma once

#include <string>

namespace RealNumber {

// errorPos is 0 on success, else the 1-based position of the first character that does not fit.
void StrToReal(const std::string& text, double& x, int& errorPos);
// StrToReal of text with every decimal comma read as a point, as the dialog reads its answer.
void CommaStrToReal(const std::string& text, double& x, int& errorPos);

} // namespace RealNumber
