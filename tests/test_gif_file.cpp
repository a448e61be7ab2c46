// The GIF writer on the disk: the file holds the same bytes as the memory sink and replaces
// an existing one; a failed create, write or rename raises the German input/output error
// naming the file and the system's reason, and leaves neither a partial nor a temporary
// file behind, the earlier file of that name keeping its bytes.
#include "GifDecoders.h"
#include "IndexImages.h"

#include "gif/GIF.h"
#include "platform/RunTime.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

using namespace IndexImages;
using GifCheck::TBytes;
namespace fs = std::filesystem;

namespace {

class GifFile : public testing::Test {
protected:
    void SetUp() override
    {
        UseTestPalette();
        UseImage(image_);
    }

    // Writes the test image to path and returns the error text, or "" when none was raised.
    std::string WriteImage(const fs::path& path)
    {
        try {
            GIF::WriteGifRect(path.string(), Job(), 0, 0, image_.Width - 1, image_.Height - 1);
        } catch (const RunTime::EInOutError& error) {
            return error.what();
        }
        return "";
    }

    TBytes Expected() { return GIF::WriteGifRectToMemory(Job(), 0, 0, image_.Width - 1, image_.Height - 1); }

    const TImage image_ = Random(300, 200, 256, 1);
    GifCheck::ScratchDir dir_;
    // Bytes of an earlier snapshot, distinct from any file the writer makes.
    const TBytes earlier_ = TBytes(5000, 0xA5);
};

} // namespace

TEST_F(GifFile, HoldsTheBytesOfTheMemorySinkAndNothingElse)
{
    const fs::path path = dir_.Path() / "orbiskop01.gif";
    EXPECT_EQ(WriteImage(path), "");
    EXPECT_EQ(FirstDifference(Expected(), GifCheck::ReadFile(path)), "");
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"orbiskop01.gif"});
    const GifCheck::TPillowDecoded pil = GifCheck::DecodeWithPillow(path);
    ASSERT_EQ(pil.Error, "");
    EXPECT_EQ(FirstDifference(image_.Pixels, pil.Pixels), "");
}

TEST_F(GifFile, ReplacesAnExistingFile)
{
    const fs::path path = dir_.Path() / "orbiskop01.gif";
    GifCheck::WriteFile(path, earlier_);
    EXPECT_EQ(WriteImage(path), "");
    EXPECT_EQ(FirstDifference(Expected(), GifCheck::ReadFile(path)), "");
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"orbiskop01.gif"});
}

TEST_F(GifFile, EmptyRectangleWritesNoFile)
{
    const fs::path path = dir_.Path() / "orbiskop01.gif";
    GifCheck::WriteFile(path, earlier_);
    try {
        GIF::WriteGifRect(path.string(), Job(), 10, 10, 9, 20);
        ADD_FAILURE() << "no error raised";
    } catch (const RunTime::EInOutError& error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("leer"), std::string::npos) << error.what();
    }
    EXPECT_EQ(GifCheck::ReadFile(path), earlier_);
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"orbiskop01.gif"});
}

// --- failures ---

// Keeps write() from growing a file beyond limit bytes while it lives: the write that
// would cross it fails with EFBIG instead of raising the signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved_;
        tight.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

struct TFailure {
    const char* Name;
    int Error;           // the errno met; the system's own text must not show
    const char* Reason;  // the German reason the message gives
    // Prepares the scratch directory and returns the name to write under.
    std::function<fs::path(const fs::path& dir, const TBytes& earlier)> Prepare;
    rlim_t FileSizeLimit = RLIM_INFINITY;  // [bytes] while writing
    bool NeedsPermissions = false;         // the superuser ignores missing write permission
    const char* Folder = "";               // the folder the message names, below the scratch one
};

void PrintTo(const TFailure& c, std::ostream* os) { *os << c.Name; }

class GifFileFailure : public GifFile, public testing::WithParamInterface<TFailure> {};

TEST_P(GifFileFailure, RaisesTheErrorAndLeavesEverythingAsItWas)
{
    if (GetParam().NeedsPermissions && ::geteuid() == 0)
        GTEST_SKIP() << "running as root, which writes without permission";
    const fs::path path = GetParam().Prepare(dir_.Path(), earlier_);
    const std::vector<std::string> entriesBefore = dir_.Entries();
    std::error_code unreachable;  // a name too long or behind a circle of links has no status
    const bool hadFile = fs::is_regular_file(path, unreachable);

    std::string message;
    {
        FileSizeLimit limit(GetParam().FileSizeLimit);
        message = WriteImage(path);
    }

    ASSERT_NE(message, "") << "no error raised";
    // The name as messages show it: whole where it is short.
    const std::string start = path.string().size() <= 72 ? "Die Datei „" + path.string() + "“ kann nicht "
                                                           : "Die Datei „";
    EXPECT_EQ(message.rfind(start, 0), 0u) << message;
    const fs::path folder = *GetParam().Folder ? dir_.Path() / GetParam().Folder : dir_.Path();
    const std::string ending = std::string(": ") + GetParam().Reason + " (im Ordner „" +
                               folder.lexically_normal().string() + "“).";
    EXPECT_TRUE(message.ends_with(ending)) << "expected the ending " << ending << " in: " << message;
    EXPECT_EQ(message.find(std::strerror(GetParam().Error)), std::string::npos)
        << "the system's text shows: " << message;
    fs::permissions(dir_.Path(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(dir_.Entries(), entriesBefore) << "a file was left behind or removed";
    if (hadFile)
        EXPECT_EQ(GifCheck::ReadFile(path), earlier_) << "the earlier file lost its bytes";
    else
        EXPECT_FALSE(fs::is_regular_file(path, unreachable));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GifFileFailure,
    testing::Values(
        TFailure{"PathIsADirectory", EISDIR, "der Name gehört einem Ordner",
                 [](const fs::path& dir, const TBytes&) {
                     fs::create_directory(dir / "orbiskop01.gif");
                     GifCheck::WriteFile(dir / "orbiskop01.gif" / "inside", {1, 2, 3});
                     return dir / "orbiskop01.gif";
                 }},
        TFailure{"DirectoryDoesNotExist", ENOENT, "der Ordner oder die Datei fehlt",
                 [](const fs::path& dir, const TBytes&) { return dir / "fehlt" / "orbiskop01.gif"; },
                 RLIM_INFINITY, false, "fehlt"},
        TFailure{"PartOfThePathIsAFile", ENOTDIR, "ein Teil des Pfades ist kein Ordner",
                 [](const fs::path& dir, const TBytes&) {
                     GifCheck::WriteFile(dir / "notiz", {1});
                     return dir / "notiz" / "orbiskop01.gif";
                 },
                 RLIM_INFINITY, false, "notiz"},
        TFailure{"NameTooLong", ENAMETOOLONG, "der Name ist zu lang",
                 [](const fs::path& dir, const TBytes&) {
                     return dir / (std::string(300, 'o') + ".gif");
                 }},
        TFailure{"LinksInACircle", ELOOP, "zu viele symbolische Verknüpfungen im Pfad",
                 [](const fs::path& dir, const TBytes&) {
                     fs::create_directory_symlink(dir / "kreis", dir / "kreis");
                     return dir / "kreis" / "orbiskop01.gif";
                 },
                 RLIM_INFINITY, false, "kreis"},
        TFailure{"DirectoryWithoutWritePermission", EACCES, "keine Berechtigung",
                 [](const fs::path& dir, const TBytes& earlier) {
                     GifCheck::WriteFile(dir / "orbiskop01.gif", earlier);
                     fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
                     return dir / "orbiskop01.gif";
                 },
                 RLIM_INFINITY, true},
        TFailure{"WriteFailsMidway", EFBIG, "die Datei würde zu groß",
                 [](const fs::path& dir, const TBytes& earlier) {
                     GifCheck::WriteFile(dir / "orbiskop01.gif", earlier);
                     return dir / "orbiskop01.gif";
                 },
                 4096}),
    [](const testing::TestParamInfo<TFailure>& info) { return info.param.Name; });

// Run with the small file systems of tests/run_small_filesystems.sh.
TEST_F(GifFile, FullOrReadOnlyFileSystemGivesItsReason)
{
    const char* full = std::getenv("ORBISKOP_FULL_DIR");
    const char* readOnly = std::getenv("ORBISKOP_READONLY_DIR");
    if (full == nullptr || readOnly == nullptr)
        GTEST_SKIP() << "needs the small file systems of run_small_filesystems.sh";
    const struct {
        fs::path folder;
        const char* message;
    } cases[] = {
        {full, "kann nicht geschrieben werden: der Datenträger ist voll"},
        {readOnly, "kann nicht angelegt werden: das Dateisystem ist schreibgeschützt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.string());
        const std::string message = WriteImage(c.folder / "orbiskop01.gif");
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_NE(message.find("(im Ordner „" + c.folder.string() + "“)."), std::string::npos)
            << message;
        EXPECT_FALSE(fs::exists(c.folder / "orbiskop01.gif"));
    }
    EXPECT_EQ(std::vector<fs::path>{fs::path(full) / "filler"},
              std::vector<fs::path>(fs::directory_iterator(full), fs::directory_iterator{}))
        << "the temporary file was left behind";
}

TEST_F(GifFile, PathIsADirectoryKeepsItsContents)
{
    const fs::path path = dir_.Path() / "orbiskop01.gif";
    fs::create_directory(path);
    GifCheck::WriteFile(path / "inside", {1, 2, 3});
    EXPECT_NE(WriteImage(path), "");
    EXPECT_EQ(GifCheck::ReadFile(path / "inside"), (TBytes{1, 2, 3}));
}

// An error of the pixel source is not the writer's: it passes unchanged, and the file is
// cleaned up as after an input/output error.
TEST_F(GifFile, AnErrorOfThePixelSourcePassesAndLeavesTheEarlierFile)
{
    const fs::path path = dir_.Path() / "orbiskop01.gif";
    GifCheck::WriteFile(path, earlier_);
    GIF::TGifJob job = Job();
    job.RowSource = [](int, int y, int count, std::uint8_t* row) {
        if (y == 150)
            throw std::runtime_error("source gone");
        std::fill(row, row + count, std::uint8_t{3});
    };
    EXPECT_THROW(GIF::WriteGifRect(path.string(), job, 0, 0, 299, 199), std::runtime_error);
    EXPECT_EQ(GifCheck::ReadFile(path), earlier_);
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"orbiskop01.gif"});
}
