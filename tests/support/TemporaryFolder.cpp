/*
 * Makes a uniquely named folder under TMPDIR, or /tmp when that is unset or empty, and deletes it
 * on destruction.
 */
#include "TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace TestSupport {

TTemporaryFolder::TTemporaryFolder()
{
    const char* base = std::getenv("TMPDIR");
    // mkdtemp overwrites the X's in place, so pattern then holds the real name.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/orbiskop-test-XXXXXX";
    if (::mkdtemp(pattern.data()))
        Path = pattern;
}

TTemporaryFolder::~TTemporaryFolder()
{
    std::error_code ignored;
    if (Valid())
        std::filesystem::remove_all(Path, ignored);
}

} // namespace TestSupport
