/*
 * Keeps the command line in one Windows-1252 list, which SetParameters must fill before ParamCount
 * and ParamStr have anything to report.
 */
#include "platform/RunTime.h"

#include "platform/Win1252.h"

#include <cstdlib>
#include <vector>

namespace RunTime {
namespace {

std::vector<std::string> Parameters;

} // namespace

void SetParameters(int argc, char** argv)
{
    Parameters.clear();
    for (int i = 0; i < argc; ++i)
        Parameters.push_back(Win1252::FromUtf8(argv[i]));  // the system's bytes are UTF-8
}

int ParamCount()
{
    // Three entries give 2; without the test an empty list would give -1.
    return Parameters.empty() ? 0 : static_cast<int>(Parameters.size()) - 1;
}

std::string ParamStr(int index)
{
    if (index < 0 || index >= static_cast<int>(Parameters.size()))
        return {};
    return Parameters[static_cast<std::size_t>(index)];
}

void Halt()
{
    std::_Exit(0);
}

} // namespace RunTime
