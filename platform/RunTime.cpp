/*
 * Keeps a Windows-1252 copy of the command line, which SetParameters fills and ParamCount and
 * ParamStr read; before that call they find no parameters.
 */
#include "platform/RunTime.h"

#include "platform/Win1252.h"

#include <QString>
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
        Parameters.push_back(Win1252::FromQString(QString::fromLocal8Bit(argv[i])));
}

int ParamCount()
{
    // Without the test an empty list would give -1; four entries give 3.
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
