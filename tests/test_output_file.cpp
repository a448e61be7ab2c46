// The output file: what the target may be (a regular file, nothing yet, or a link to either;
// never a folder, device, pipe or socket), the temporary name that fits beside names of any
// legal length, and the signals that end the process while the file is written. Each test
// runs both ways a file is written: unnamed, and under a temporary name from the start, as
// on a file system without unnamed files.
#include "GifDecoders.h"

#include "base/OutputFile.h"
#include "base/InOutError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using GifCheck::TBytes;

namespace {

// Length and byte value both differ from Later, so a comparison can tell an untouched file, a
// replaced one and a mixture of the two apart.
const TBytes Earlier(3000, 0xA5);  // an earlier file's bytes
const TBytes Later(5000, 0x3C);    // what the new file holds

// Writes bytes to name through the output file; the error text, or "" when none was raised.
std::string WriteThrough(const std::string& name, const TBytes& bytes = Later)
{
    // The bytes lie in a temporary file from Open on and take the target's name at Commit, so an
    // error raised by any of the three calls must leave the target as it was.
    OutputFile::TOutputFile file;
    try {
        OutputFile::Open(file, name);
        OutputFile::Write(file, bytes.data(), bytes.size());
        OutputFile::Commit(file);
    } catch (const RunTime::EInOutError& error) {
        // Other exception types pass through and fail the test, so an empty result means that
        // Commit returned.
        return error.what();
    }
    return "";
}

// Names are listed without following them, so a dangling link, a pipe or a leftover temporary file
// counts as an entry like any other. A folder that doesn't exist raises an exception.
std::vector<std::string> EntriesOf(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order. Sorting lets two listings be
    // compared as plain vectors.
    std::sort(names.begin(), names.end());
    return names;
}

// The ASSERT macros return from this function alone; the caller carries on and the test is marked
// as failed.
void MakeSocket(const fs::path& path)
{
    const int handle = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(handle, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The strict comparison keeps one byte for the terminating zero that strcpy writes. The field
    // is short, about a hundred bytes, so the socket's file name has to be short too.
    ASSERT_LT(path.string().size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, path.c_str());
    // It is bind that makes the entry in the folder. Closing the handle afterwards doesn't remove
    // it, so the socket is still there when the target is checked.
    ASSERT_EQ(::bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(handle);
}

// A device to write to: as root, who could replace the system's /dev/null if the code were
// wrong, a node of its own in folder; else the system's, which the user may not replace.
fs::path Device(const fs::path& folder)
{
    if (::geteuid() != 0)
        return "/dev/null";
    const fs::path node = folder / "geraet";
    // The node outlives the table row that made it, and the row with the link to a device finds it
    // here again. Device numbers 1 and 3 are those of the null device on Linux.
    if (!fs::exists(node))
        ::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3));
    return node;
}

// Whether the file system of folder makes unnamed files.
bool UnnamedFilesIn(const fs::path& folder)
{
    const int handle = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (handle < 0)
        return false;
    ::close(handle);
    return true;
}

class OutputFileTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { OutputFile::UnnamedFiles = GetParam(); }
    void TearDown() override { OutputFile::UnnamedFiles = true; }
    fs::path Path(const std::string& name) const { return dir_.Path() / name; }
    // Whether a file being written in the folder is unnamed, showing nothing there.
    bool Unnamed() const { return GetParam() && UnnamedFilesIn(dir_.Path()); }
    GifCheck::ScratchDir dir_;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Ways, OutputFileTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Unnamed" : "Named";
                         });

// --- targets that are no regular file ---

TEST_P(OutputFileTest, TargetsThatAreNoRegularFileAreRefusedAndStayAsTheyWere)
{
    const struct {
        const char* Case;
        std::function<fs::path(const fs::path&)> Make;  // makes the target in the folder
        const char* Reason;
        fs::file_type Type;                               // what the name still is afterwards
    } cases[] = {
        {"folder", [](const fs::path& d) { fs::create_directory(d / "bild.gif"); return d / "bild.gif"; },
         "der Name gehört einem Ordner", fs::file_type::directory},
        {"named pipe", [](const fs::path& d) { ::mkfifo((d / "bild.gif").c_str(), 0644); return d / "bild.gif"; },
         "der Name gehört einer benannten Pipe (FIFO), nicht einer Datei", fs::file_type::fifo},
        {"socket", [](const fs::path& d) { MakeSocket(d / "s.gif"); return d / "s.gif"; },
         "der Name gehört einem Socket, nicht einer Datei", fs::file_type::socket},
        {"device", [](const fs::path& d) { return Device(d); },
         "der Name gehört einem Gerät, nicht einer Datei", fs::file_type::character},
        {"link to a device",
         [](const fs::path& d) { fs::create_symlink(Device(d), d / "bild.gif"); return d / "bild.gif"; },
         "der Name gehört einem Gerät, nicht einer Datei", fs::file_type::character},
        {"link to a folder",
         [](const fs::path& d) {
             fs::create_directory(d / "ordner");
             fs::create_directory_symlink("ordner", d / "bild.gif");
             return d / "bild.gif";
         },
         "der Name gehört einem Ordner", fs::file_type::directory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        fs::remove_all(Path("bild.gif"));
        fs::remove_all(Path("ordner"));
        const fs::path target = c.Make(dir_.Path());
        const std::vector<std::string> before = EntriesOf(dir_.Path());

        const std::string problem = OutputFile::Problem(target.string());
        EXPECT_NE(problem.find("kann nicht geschrieben werden: " + std::string(c.Reason)), std::string::npos)
            << problem;
        const std::string message = WriteThrough(target.string());
        EXPECT_EQ(message, problem);
        EXPECT_EQ(fs::status(target).type(), c.Type);
        EXPECT_EQ(EntriesOf(dir_.Path()), before);
    }
}

// --- links ---

TEST_P(OutputFileTest, ALinkIsFollowedAndKeptAndTheFileItNamesReplaced)
{
    fs::create_directory(Path("bilder"));
    const struct {
        const char* Case;
        std::vector<std::pair<std::string, std::string>> Links;  // name, what it points to
        std::string File;                                        // the file that gets the bytes
        bool Existed;
    } cases[] = {
        {"relative link into another folder", {{"bild.gif", "bilder/bahn.gif"}}, "bilder/bahn.gif", true},
        {"absolute link", {{"bild.gif", Path("bilder/bahn.gif").string()}}, "bilder/bahn.gif", true},
        {"link to a link", {{"bild.gif", "zwischen.gif"}, {"zwischen.gif", "bilder/bahn.gif"}},
         "bilder/bahn.gif", true},
        {"link relative to its own folder", {{"bilder/bild.gif", "bahn.gif"}}, "bilder/bahn.gif", true},
        {"dangling link: the file it names is made", {{"bild.gif", "bilder/neu.gif"}}, "bilder/neu.gif", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        for (const fs::path& p : {Path("bild.gif"), Path("zwischen.gif"), Path("bilder/bild.gif"),
                                  Path("bilder/neu.gif")})
            fs::remove(p);
        GifCheck::WriteFile(Path("bilder/bahn.gif"), Earlier);
        for (const auto& [name, to] : c.Links)
            fs::create_symlink(to, Path(name));
        const std::vector<std::string> before = EntriesOf(dir_.Path());
        std::vector<std::string> afterInside = EntriesOf(Path("bilder"));
        if (!c.Existed) {
            afterInside.push_back(fs::path(c.File).filename().string());
            std::sort(afterInside.begin(), afterInside.end());
        }

        const std::string name = Path(c.Links.front().first).string();
        EXPECT_EQ(OutputFile::Problem(name), "");
        EXPECT_EQ(WriteThrough(name), "");
        EXPECT_EQ(GifCheck::ReadFile(Path(c.File)), Later);
        for (const auto& [linkName, to] : c.Links) {
            EXPECT_TRUE(fs::is_symlink(Path(linkName))) << linkName << " is no link any more";
            EXPECT_EQ(fs::read_symlink(Path(linkName)), to);
        }
        EXPECT_EQ(EntriesOf(dir_.Path()), before) << "a file was left or the link replaced";
        EXPECT_EQ(EntriesOf(Path("bilder")), afterInside);
    }
}

TEST_P(OutputFileTest, LinksInACircleAreRefusedWithTheSystemsReason)
{
    fs::create_symlink("b.gif", Path("a.gif"));
    fs::create_symlink("a.gif", Path("b.gif"));
    EXPECT_NE(OutputFile::Problem(Path("a.gif").string()).find("zu viele symbolische Verknüpfungen"),
              std::string::npos);
    EXPECT_NE(WriteThrough(Path("a.gif").string()), "");
    EXPECT_EQ(EntriesOf(dir_.Path()), (std::vector<std::string>{"a.gif", "b.gif"}));
}

// --- long names ---

TEST(OutputFileName, TemporaryNameFitsTheFolderAndCutsOnlyWholeCharacters)
{
    const std::string pid = std::to_string(::getpid());
    // Its length depends on the digits of the process id, so the expected names are computed from
    // it. With the id 12345 the suffix has 10 bytes, and a limit of 255 leaves 245 for the
    // target's own name.
    const std::string suffix = "." + pid + ".tmp";
    // The limit covers the last path component alone. In the "no half character" row 3 bytes
    // remain beside the suffix: one Ü takes 2 in UTF-8, a second would need 4, so one stays. With
    // a limit of 3 nothing of the name is left, yet the suffix is kept whole. Attempt 0 adds no
    // number, attempt 2 adds "-2".
    const struct {
        const char* Case;
        std::string Target;
        int Attempt;
        std::size_t NameMax;
        std::string Expected;
    } cases[] = {
        {"short name", "bild.gif", 0, 255, "bild.gif" + suffix},
        {"in a folder, later attempt", "a/b/bild.gif", 2, 255, "a/b/bild.gif." + pid + "-2.tmp"},
        {"255 bytes", std::string(251, 'a') + ".gif", 0, 255, std::string(255 - suffix.size(), 'a') + suffix},
        {"the folder does not count", std::string(300, 'f') + "/" + std::string(255, 'b'), 0, 255,
         std::string(300, 'f') + "/" + std::string(255 - suffix.size(), 'b') + suffix},
        {"no half character", "ÜÜÜ", 0, suffix.size() + 3, "Ü" + suffix},
        {"no room at all", "bild.gif", 0, 3, suffix},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(OutputFile::TemporaryName(c.Target, c.Attempt, c.NameMax), c.Expected);
    }
}

TEST_P(OutputFileTest, NamesUpToTheFileSystemsLimitWorkAndTheirTemporaryFileLiesBeside)
{
    for (const std::string& name : {std::string(244, 'a') + ".gif", std::string(246, 'b') + ".gif",
                                    std::string(251, 'c') + ".gif",
                                    [] { std::string u; for (int k = 0; k < 125; ++k) u += "Ü"; return u + ".gif"; }()}) {
        SCOPED_TRACE(std::to_string(name.size()) + " bytes");
        GifCheck::WriteFile(Path(name), Earlier);
        EXPECT_EQ(OutputFile::Problem(Path(name).string()), "");
        OutputFile::TOutputFile file;
        OutputFile::Open(file, Path(name).string());
        if (Unnamed()) {
            EXPECT_EQ(file.TempPath, "");
            EXPECT_EQ(EntriesOf(dir_.Path()), std::vector<std::string>{name});
        } else {
            const fs::path temp = file.TempPath;
            EXPECT_EQ(temp.parent_path(), dir_.Path());
            EXPECT_LE(temp.filename().string().size(), 255u);
            EXPECT_EQ(EntriesOf(dir_.Path()).size(), 2u);
        }
        OutputFile::Write(file, Later.data(), Later.size());
        // The name an unnamed file gets before the rename fits as well.
        OutputFile::Commit(file);
        EXPECT_EQ(GifCheck::ReadFile(Path(name)), Later);
        EXPECT_EQ(EntriesOf(dir_.Path()), std::vector<std::string>{name});
        fs::remove(Path(name));
    }
    const std::string tooLong = std::string(252, 'd') + ".gif";
    EXPECT_NE(OutputFile::Problem(Path(tooLong).string()).find("der Name ist zu lang"), std::string::npos);
    EXPECT_NE(WriteThrough(Path(tooLong).string()).find("der Name ist zu lang"), std::string::npos);
    EXPECT_TRUE(EntriesOf(dir_.Path()).empty());
}

// --- the checks before writing leave nothing ---

TEST_P(OutputFileTest, TheCheckLeavesNothingBehind)
{
    GifCheck::WriteFile(Path("bild.gif"), Earlier);
    EXPECT_EQ(OutputFile::Problem(Path("bild.gif").string()), "");
    EXPECT_EQ(OutputFile::Problem(Path("neu.gif").string()), "");
    EXPECT_EQ(EntriesOf(dir_.Path()), std::vector<std::string>{"bild.gif"});
    EXPECT_EQ(GifCheck::ReadFile(Path("bild.gif")), Earlier);
}

// Run as a user whom permissions bind (tests/run_unprivileged.sh).
TEST_P(OutputFileTest, FolderWithoutWritePermissionGivesTheSystemsReason)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, which writes without permission";
    GifCheck::WriteFile(Path("bild.gif"), Earlier);
    fs::permissions(dir_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    const std::string problem = OutputFile::Problem(Path("bild.gif").string());
    fs::permissions(dir_.Path(), fs::perms::owner_all);
    EXPECT_NE(problem.find("kann nicht angelegt werden: keine Berechtigung"), std::string::npos) << problem;
    EXPECT_EQ(GifCheck::ReadFile(Path("bild.gif")), Earlier);
}

// Run with the small file systems of tests/run_small_filesystems.sh: the check sees a
// read-only file system as such; a full one only shows when the bytes do not fit.
TEST_P(OutputFileTest, FullOrReadOnlyFileSystemIsToldApartBeforeWriting)
{
    const char* full = std::getenv("ORBISKOP_FULL_DIR");
    const char* readOnly = std::getenv("ORBISKOP_READONLY_DIR");
    if (full == nullptr || readOnly == nullptr)
        GTEST_SKIP() << "needs the small file systems of run_small_filesystems.sh";
    EXPECT_NE(OutputFile::Problem((fs::path(readOnly) / "bild.gif").string())
                  .find("kann nicht angelegt werden: das Dateisystem ist schreibgeschützt"),
              std::string::npos);
    EXPECT_EQ(OutputFile::Problem((fs::path(full) / "bild.gif").string()), "");
    EXPECT_NE(WriteThrough((fs::path(full) / "bild.gif").string(), TBytes(200000, 1))
                  .find("kann nicht geschrieben werden: der Datenträger ist voll"),
              std::string::npos);
    EXPECT_EQ(EntriesOf(full), std::vector<std::string>{"filler"});
}

// --- signals ---

// The temporary file is made here; a child process, which inherits it, its handlers and its
// registration, gets the signal, as the program would while it writes.
int SignalDuringWrite(OutputFile::TOutputFile& file, const fs::path& target, int signal)
{
    OutputFile::Open(file, target.string());
    OutputFile::Write(file, Later.data(), Later.size());
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit noCore{0, 0};  // SIGQUIT would leave a core file in the test's folder
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::raise(signal);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// The default actions while it lives, whatever the test was started with (a shell starts
// background jobs with SIGINT ignored).
class DefaultActions {
public:
    DefaultActions()
    {
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        for (std::size_t k = 0; k < Signals.size(); ++k)
            ::sigaction(Signals[k], &standard, &saved_[k]);
    }
    ~DefaultActions()
    {
        for (std::size_t k = 0; k < Signals.size(); ++k)
            ::sigaction(Signals[k], &saved_[k], nullptr);
    }
    static constexpr std::array<int, 5> Signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ};

private:
    std::array<struct sigaction, Signals.size()> saved_{};
};

constexpr std::array<int, 4> EndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

TEST_P(OutputFileTest, SignalsDuringAWriteRemoveTheTemporaryFileAndEndTheProcess)
{
    const DefaultActions standard;
    for (const int signal : EndingSignals) {
        SCOPED_TRACE(strsignal(signal));
        GifCheck::WriteFile(Path("bild.gif"), Earlier);
        OutputFile::TOutputFile file;
        const int status = SignalDuringWrite(file, Path("bild.gif"), signal);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        EXPECT_EQ(EntriesOf(dir_.Path()), std::vector<std::string>{"bild.gif"});
        EXPECT_EQ(GifCheck::ReadFile(Path("bild.gif")), Earlier);
    }
}

TEST_P(OutputFileTest, ASignalRemovesTheTemporaryFilesOfEveryFileBeingWritten)
{
    const DefaultActions standard;
    GifCheck::WriteFile(Path("a.gif"), Earlier);
    OutputFile::TOutputFile first, second;
    OutputFile::Open(first, Path("a.gif").string());
    const int status = SignalDuringWrite(second, Path("b.gif"), SIGTERM);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    EXPECT_EQ(EntriesOf(dir_.Path()), std::vector<std::string>{"a.gif"});
    OutputFile::Abandon(second);
    struct sigaction now {};
    ::sigaction(SIGTERM, nullptr, &now);
    EXPECT_NE(now.sa_handler, SIG_DFL) << "given back while a file is still being written";
}

TEST_P(OutputFileTest, ASignalThatIsIgnoredStaysIgnoredAndTheActionsComeBack)
{
    const DefaultActions standard;
    struct sigaction ignore {}, saved {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGHUP, &ignore, &saved);
    OutputFile::TOutputFile file;
    const int status = SignalDuringWrite(file, Path("bild.gif"), SIGHUP);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    OutputFile::Commit(file);
    EXPECT_EQ(GifCheck::ReadFile(Path("bild.gif")), Later);

    struct sigaction now {};
    ::sigaction(SIGHUP, &saved, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    for (const int signal : {SIGINT, SIGTERM, SIGQUIT, SIGXFSZ}) {
        ::sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << strsignal(signal) << " after the write";
    }
}

// In a child process of its own, which writes and then dies of SIGKILL, as under the
// out-of-memory killer: an unnamed file goes with it. A temporary name cannot be removed
// by a process that is killed so.
TEST_P(OutputFileTest, AProcessKilledWhileItWritesLeavesNothing)
{
    if (!Unnamed())
        GTEST_SKIP() << "a temporary name outlives SIGKILL";
    GifCheck::WriteFile(Path("bild.gif"), Earlier);
    const pid_t child = ::fork();
    if (child == 0) {
        OutputFile::TOutputFile file;
        OutputFile::Open(file, Path("bild.gif").string());
        OutputFile::Write(file, Later.data(), Later.size());
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    EXPECT_EQ(EntriesOf(dir_.Path()), std::vector<std::string>{"bild.gif"});
    EXPECT_EQ(GifCheck::ReadFile(Path("bild.gif")), Earlier);
}

// `ulimit -f`: the write that would cross the limit fails with its reason, instead of the
// process ending by SIGXFSZ; nothing is left, and the signal's action comes back.
TEST_P(OutputFileTest, AFileSizeLimitFailsTheWriteWithItsReason)
{
    const DefaultActions standard;
    GifCheck::WriteFile(Path("bild.gif"), Earlier);
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string message = WriteThrough(Path("bild.gif").string());
        struct sigaction now {};
        ::sigaction(SIGXFSZ, nullptr, &now);
        if (now.sa_handler != SIG_DFL)
            ::_exit(3);
        ::_exit(message.find("kann nicht geschrieben werden: die Datei würde zu groß") != std::string::npos ? 0 : 4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "status " << status << " (3: SIGXFSZ not given back, 4: another message)";
    EXPECT_EQ(EntriesOf(dir_.Path()), std::vector<std::string>{"bild.gif"});
    EXPECT_EQ(GifCheck::ReadFile(Path("bild.gif")), Earlier);
}
