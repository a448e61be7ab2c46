// What the program takes from its run time: its parameters (without Qt's own options),
// immediate termination, and the input/output error that failed file operations raise.
#pragma once

#include "base/InOutError.h"

#include <string>

namespace RunTime {

// Records the program's parameters; ParamStr(0) is the executable's path.
void SetParameters(int argc, char** argv);
int ParamCount();                 // number of arguments after the program path
std::string ParamStr(int index);  // Windows-1252; empty beyond ParamCount

// Ends the process at once with status 0, without running any cleanup.
[[noreturn]] void Halt();

} // namespace RunTime
