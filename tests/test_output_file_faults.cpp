// The last two steps of writing a file fail as a disk or a network share can make them fail:
// the close of the complete file (an NFS server reports the write's error only there) and
// the rename over the target. Either is the write's failure: the error names the file and the
// system's reason, the earlier file of that name stays as it was, and nothing is left beside
// it. This binary is linked with -Wl,--wrap=close,--wrap=rename, so that the calls of the
// output file go through the functions below, which fail them when a case asks for it.
#include "base/InOutError.h"
#include "base/OutputFile.h"
#include "GifDecoders.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern "C" {
int __real_close(int handle);
int __real_rename(const char* from, const char* to);

// The handle whose close fails (-1: none), and whether the next rename fails.
int FailingClose = -1;
bool FailingRename = false;

int __wrap_close(int handle)
{
    const int result = __real_close(handle);  // as Linux does: the handle is gone either way
    if (handle != FailingClose)
        return result;
    FailingClose = -1;
    errno = EIO;
    return -1;
}

int __wrap_rename(const char* from, const char* to)
{
    if (!FailingRename)
        return __real_rename(from, to);
    FailingRename = false;
    errno = EXDEV;
    return -1;
}
}

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class OutputFileFault : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        OutputFile::UnnamedFiles = GetParam();
        PutEarlier();
    }
    void TearDown() override
    {
        OutputFile::UnnamedFiles = true;
        FailingClose = -1;
        FailingRename = false;
    }

    void PutEarlier() const
    {
        ASSERT_TRUE(std::ofstream(dir / "bild.gif", std::ios::binary | std::ios::trunc) << "earlier");
    }

    // Writes "later" to bild.gif, with close or rename failing as armed; the error's text.
    std::string WriteWith(bool closeFails, bool renameFails)
    {
        OutputFile::TOutputFile file;
        try {
            OutputFile::Open(file, (dir / "bild.gif").string());
            OutputFile::Write(file, reinterpret_cast<const std::uint8_t*>("later"), 5);
            FailingClose = closeFails ? file.Handle : -1;
            FailingRename = renameFails;
            OutputFile::Commit(file);
        } catch (const RunTime::EInOutError& error) {
            return error.what();
        }
        return "";
    }

    GifCheck::ScratchDir scratch;
    const fs::path& dir = scratch.Path();
};

INSTANTIATE_TEST_SUITE_P(Ways, OutputFileFault, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Unnamed" : "Named";
                         });

// Either failure is the write's: the error names the file and says why, the earlier file
// stays, nothing is left beside it, and the next write works.
TEST_P(OutputFileFault, AFailingCloseOrRenameIsTheWritesFailure)
{
    struct TCase {
        const char* What;
        bool CloseFails;
        bool RenameFails;
        const char* Said;  // a part of the error's text
    };
    for (const TCase& c : {TCase{"close", true, false, "Ein-/Ausgabefehler des Datenträgers"},
                           TCase{"rename", false, true, "gespeichert"}}) {
        SCOPED_TRACE(c.What);
        const std::string error = WriteWith(c.CloseFails, c.RenameFails);
        EXPECT_NE(error.find("bild.gif"), std::string::npos) << error;
        EXPECT_NE(error.find(c.Said), std::string::npos) << error;
        EXPECT_EQ(Contents(dir / "bild.gif"), "earlier") << "the earlier file stays";
        EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"bild.gif"}) << "no temporary file is left";
        EXPECT_EQ(WriteWith(false, false), "") << "the next write works";
        EXPECT_EQ(Contents(dir / "bild.gif"), "later");
        PutEarlier();
    }
}

} // namespace
