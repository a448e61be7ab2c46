// Opening a file for reading: only a regular file gives a descriptor, whatever else stands
// under the name, at once, and nothing is left open when it refuses.
#include "TemporaryFolder.h"

#include "base/RegularFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

int OpenDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

TEST(RegularFile, OpensOnlyARegularFileAndLeavesNothingOpenOtherwise)
{
    TestSupport::TTemporaryFolder dir;
    ASSERT_TRUE(dir.Valid());
    const fs::path root = dir.Path;
    ASSERT_TRUE(std::ofstream(root / "text.txt") << "Zeile\n");
    ASSERT_TRUE(std::ofstream(root / "empty.txt"));
    fs::create_directory(root / "folder");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);  // no writer: a blocking open would hang
    fs::create_symlink(root / "text.txt", root / "link.txt");
    fs::create_symlink(root / "pipe", root / "link-to-pipe");

    const struct {
        const char* name;
        bool opens;
    } cases[] = {
        {"text.txt", true},     {"empty.txt", true},     {"link.txt", true},
        {"folder", false},      {"pipe", false},         {"link-to-pipe", false},
        {"missing.txt", false}, {"folder/missing", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = OpenDescriptors();
        const int handle = RegularFile::OpenForReading((root / c.name).string());
        EXPECT_EQ(handle >= 0, c.opens);
        if (handle >= 0) {
            char first = 0;
            EXPECT_GE(::read(handle, &first, 1), 0) << "opened for reading";
            ::close(handle);
        }
        EXPECT_EQ(OpenDescriptors(), before) << "a refused name leaves nothing open";
    }
}

} // namespace
