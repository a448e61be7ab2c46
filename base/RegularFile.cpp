// The one way the program opens a file it reads: the checks that make a probe or a read of a
// name that a pipe, a device or a folder has taken return at once.
#include "base/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

int OpenForReading(const std::string& path)
{
    // Non-blocking, so that a pipe put there is never waited for (a regular file reads the
    // same either way); the check comes after the open, on what was really opened.
    const int handle = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return -1;
    struct stat info {};
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(handle);
        return -1;
    }
    return handle;
}

} // namespace RegularFile
