// Opening a file for reading that must be a regular file: never waiting for a pipe or a
// device that stands under its name, never taking a terminal as the controlling one. Plain
// C++ and the system's calls only.
#pragma once

#include <string>

namespace RegularFile {

// The descriptor of path (bytes as the system takes them), opened read-only, non-blocking
// and closed on exec; -1 when it cannot be opened or is no regular file, and then nothing
// stays open. The caller closes it.
int OpenForReading(const std::string& path);

} // namespace RegularFile
