// A folder of a test's own, removed with all it holds when the test is done.
#pragma once

#include <string>

namespace TestSupport {

struct TTemporaryFolder {
    TTemporaryFolder();
    ~TTemporaryFolder();
    TTemporaryFolder(const TTemporaryFolder&) = delete;
    TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;

    bool Valid() const { return !Path.empty(); }
    std::string Path;  // absolute; empty when none could be made
};

} // namespace TestSupport
