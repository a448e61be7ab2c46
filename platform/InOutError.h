// The input/output error that failed file operations raise, apart from the rest of the run
// time so that the GIF writer, which knows nothing of Qt, can raise it too.
#pragma once

#include <stdexcept>

namespace RunTime {

// An input/output error; its message is German and names the file and the system's reason.
class EInOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace RunTime
