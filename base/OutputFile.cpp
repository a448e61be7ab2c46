// The output file on the system's calls. The target is examined with lstat, following links
// by hand (a dangling link is written through, as a shell's redirection does). The file is
// written unnamed (O_TMPFILE) in the folder of the file the target names and linked from
// /proc/self/fd under a temporary name once complete; where the file system has no unnamed
// files it is created exclusively under that name from the start. The temporary name is
// one that the folder takes. The signal cleanup reads only atomic pointers to the temporary
// paths and calls unlink, both async-signal-safe.
#include "base/OutputFile.h"

#include "base/ErrorReason.h"
#include "base/InOutError.h"
#include "base/SignalCleanup.h"
#include "base/Translation.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace OutputFile {

bool UnnamedFiles = true;

namespace {

constexpr int MaxLinks = 40;     // links followed before the name counts as a circle, as Linux
constexpr int MaxAttempts = 100; // temporary names tried beside leftovers of earlier processes

// --- the target ---

struct TTarget {
    std::string Path;    // the file that will be replaced or made: name, links followed
    std::string Folder;  // its folder, "." for a name without one
};

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

ErrorReason::TKind KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return ErrorReason::TKind::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return ErrorReason::TKind::Device;
    if (S_ISFIFO(mode))
        return ErrorReason::TKind::Pipe;
    if (S_ISSOCK(mode))
        return ErrorReason::TKind::Socket;
    return ErrorReason::TKind::Other;
}

// Finds the file that name stands for; "" when it may become the file, else the German
// problem. A name that does not exist is fine when its folder does.
std::string Examine(const std::string& name, const std::string& shown, TTarget& target)
{
    const char* const written = QT_TRANSLATE_NOOP("ErrorReason", "geschrieben");
    const auto problem = [&](int error) { return ErrorReason::FileMessage(name, shown, written, error); };
    std::string path = name;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            const int error = errno;
            if (error != ENOENT)
                return problem(error);
            struct stat folder {};
            if (::stat(FolderOf(path).c_str(), &folder) != 0)
                return problem(errno);
            if (!S_ISDIR(folder.st_mode))
                return problem(ENOTDIR);
            break;
        }
        if (S_ISREG(status.st_mode))
            break;
        if (!S_ISLNK(status.st_mode))
            return ErrorReason::FileReasonMessage(name, shown, written, ErrorReason::KindText(KindOf(status.st_mode)));
        if (links == MaxLinks)
            return problem(ELOOP);
        std::vector<char> link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1);
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0)
            return problem(errno);
        if (static_cast<std::size_t>(length) == link.size())
            return problem(ENAMETOOLONG);  // the link grew meanwhile
        const std::string to(link.data(), static_cast<std::size_t>(length));
        path = to.starts_with('/') ? to : FolderOf(path) + "/" + to;
    }
    target = {path, FolderOf(path)};
    return "";
}

// --- the temporary files and the signals that would leave them behind ---

int OpenFiles = 0;  // files that hold a slot; the cleanup is set while there are any

// The paths the cleanup removes; an entry points into the TempPath of an open file, which
// does not change while it is set. A file that finds no free slot is written all the same,
// only without the cleanup.
constexpr int Slots = 16;
std::array<std::atomic<const char*>, Slots> Registered{};
static_assert(std::atomic<const char*>::is_always_lock_free, "read inside a signal handler");
std::array<bool, Slots> SlotTaken{};  // files are opened and closed on one thread

// Runs inside the signal handler: unlink only.
void RemoveTemporaries()
{
    for (std::atomic<const char*>& entry : Registered)
        if (const char* temp = entry.load())
            ::unlink(temp);
}

// A file that would cross the limit of `ulimit -f` raises SIGXFSZ, whose default action ends
// the process at once; ignored, the write fails with EFBIG and is reported as any other.
struct sigaction PreviousFileSize {};
bool IgnoringFileSize = false;

void IgnoreFileSizeSignal()
{
    IgnoringFileSize = false;
    if (::sigaction(SIGXFSZ, nullptr, &PreviousFileSize) != 0 ||
        (PreviousFileSize.sa_flags & SA_SIGINFO) != 0 || PreviousFileSize.sa_handler != SIG_DFL)
        return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    IgnoringFileSize = ::sigaction(SIGXFSZ, &ignore, nullptr) == 0;
}

void RestoreFileSizeSignal()
{
    if (IgnoringFileSize)
        ::sigaction(SIGXFSZ, &PreviousFileSize, nullptr);
    IgnoringFileSize = false;
}

// A slot for file, the signals taken over with the first one.
void TakeSlot(TOutputFile& file)
{
    for (int k = 0; k < Slots && file.Slot < 0; ++k)
        if (!SlotTaken[k]) {
            SlotTaken[k] = true;
            file.Slot = k;
        }
    if (file.Slot >= 0 && OpenFiles++ == 0) {
        SignalCleanup::Add(RemoveTemporaries);
        IgnoreFileSizeSignal();
    }
}

void Register(TOutputFile& file, const char* path)
{
    if (file.Slot >= 0)
        Registered[file.Slot].store(path);
}

void ReleaseSlot(TOutputFile& file)
{
    if (file.Slot < 0)
        return;
    Registered[file.Slot].store(nullptr);
    SlotTaken[file.Slot] = false;
    file.Slot = -1;
    if (--OpenFiles == 0) {
        SignalCleanup::Remove(RemoveTemporaries);
        RestoreFileSizeSignal();
    }
}

// The longest start of text of at most bytes bytes that ends at a character boundary of UTF-8
// (or anywhere in text that is no UTF-8).
std::string Start(const std::string& text, std::size_t bytes)
{
    if (bytes >= text.size())
        return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return text.substr(0, bytes);
}

std::size_t NameMax(const std::string& folder)
{
    const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return max > 0 ? static_cast<std::size_t>(max) : 255;
}

// Gives file a temporary name beside its target: make(path) creates the name exclusively and
// returns 0 or the system's error. The name is registered before it exists: a signal in
// between removes at most a leftover of the same name. Returns 0, file.TempPath set, or the
// error.
template <typename TMake>
int NameTemporary(TOutputFile& file, TMake make)
{
    std::size_t nameMax = NameMax(FolderOf(file.TargetPath));
    for (int attempt = 0; attempt < MaxAttempts;) {
        Register(file, nullptr);
        file.TempPath = TemporaryName(file.TargetPath, attempt, nameMax);
        Register(file, file.TempPath.c_str());
        const int error = make(file.TempPath.c_str());
        if (error == 0)
            return 0;
        Register(file, nullptr);
        file.TempPath.clear();
        // A file system that counts its limit otherwise (in UTF-16 units, say) than pathconf
        // says: a shorter name, down to the suffix alone.
        const std::size_t suffix = TemporaryName("x", attempt, 1000).size();
        if (error == ENAMETOOLONG && nameMax > suffix) {
            nameMax = suffix + (nameMax - suffix) / 2;
            continue;
        }
        if (error != EEXIST)
            return error;
        ++attempt;
    }
    return EEXIST;
}

// The name under which the system shows an open file of the process.
std::string SelfPath(int handle)
{
    return "/proc/self/fd/" + std::to_string(handle);
}

// An unnamed file in folder: nothing of it shows in the folder, and the system removes it
// with its last handle, however the process ends. -1 where the file system makes none, or
// where the file could not be given its name later (no /proc to link it from).
int CreateUnnamed(const std::string& folder)
{
#ifdef O_TMPFILE
    if (!UnnamedFiles)
        return -1;
    const int handle = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (handle < 0)
        return -1;
    if (::access(SelfPath(handle).c_str(), F_OK) == 0)
        return handle;
    ::close(handle);
#else
    (void)folder;
#endif
    return -1;
}

// Creates the file to write for file.TargetPath: an unnamed one where the folder's file
// system has them, else one under a temporary name. Sets file.Handle, or returns the error
// of the named one (which gives the folder's reason: read-only, no permission, full).
int CreateTemporary(TOutputFile& file, const std::string& folder)
{
    file.Handle = CreateUnnamed(folder);
    if (file.Handle >= 0)
        return 0;
    return NameTemporary(file, [&](const char* path) {
        file.Handle = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return file.Handle >= 0 ? 0 : errno;
    });
}

[[noreturn]] void Fail(TOutputFile& file, const char* what, int error)
{
    const std::string message = ErrorReason::FileMessage(file.Name, file.ShownName, what, error);
    Abandon(file);
    throw RunTime::EInOutError(message);
}

// Hands the bytes to writeSome(from, left, done), which writes some of them and returns how
// many (or -1), until all are written; a call that a signal interrupted is made again.
template <typename TWriteSome>
void WriteAll(TOutputFile& file, const std::uint8_t* bytes, std::size_t count, TWriteSome writeSome)
{
    for (std::size_t done = 0; done < count;) {
        const ssize_t written = writeSome(bytes + done, count - done, done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(file, QT_TRANSLATE_NOOP("ErrorReason", "geschrieben"), errno);
        }
        done += static_cast<std::size_t>(written);
    }
}

} // namespace

TOutputFile::~TOutputFile()
{
    Abandon(*this);
}

std::string TemporaryName(const std::string& target, int attempt, std::size_t nameMax)
{
    const std::size_t slash = target.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Appended piece by piece: GCC 12 at -O3 takes "." + std::to_string(...) for an
    // overlapping copy (-Wrestrict) that it is not.
    std::string suffix = ".";
    suffix += std::to_string(::getpid());
    if (attempt != 0) {
        suffix += '-';
        suffix += std::to_string(attempt);
    }
    suffix += ".tmp";
    const std::size_t room = nameMax > suffix.size() ? nameMax - suffix.size() : 0;
    return target.substr(0, nameStart) + Start(target.substr(nameStart), room) + suffix;
}

std::string Problem(const std::string& name, const std::string& shownName)
{
    const std::string shown = shownName.empty() ? name : shownName;
    TTarget target;
    if (std::string problem = Examine(name, shown, target); !problem.empty())
        return problem;
    // The system's own answer to whether the folder takes a new file: make one and remove it.
    TOutputFile probe;
    probe.Name = name;
    probe.TargetPath = target.Path;
    TakeSlot(probe);
    const int error = CreateTemporary(probe, target.Folder);
    Abandon(probe);
    return error == 0 ? "" : ErrorReason::FileMessage(name, shown, QT_TRANSLATE_NOOP("ErrorReason", "angelegt"),
                                                      error);
}

void Open(TOutputFile& file, const std::string& name, const std::string& shownName)
{
    Abandon(file);
    file.Name = name;
    file.ShownName = shownName.empty() ? name : shownName;
    TTarget target;
    if (const std::string problem = Examine(name, file.ShownName, target); !problem.empty())
        throw RunTime::EInOutError(problem);
    file.TargetPath = target.Path;
    TakeSlot(file);
    if (const int error = CreateTemporary(file, target.Folder); error != 0)
        Fail(file, QT_TRANSLATE_NOOP("ErrorReason", "angelegt"), error);
}

void Write(TOutputFile& file, const std::uint8_t* bytes, std::size_t count)
{
    WriteAll(file, bytes, count, [&](const std::uint8_t* from, std::size_t left, std::size_t) {
        return ::write(file.Handle, from, left);
    });
}

void WriteAt(TOutputFile& file, std::uint64_t at, const std::uint8_t* bytes, std::size_t count)
{
    WriteAll(file, bytes, count, [&](const std::uint8_t* from, std::size_t left, std::size_t done) {
        return ::pwrite(file.Handle, from, left, static_cast<off_t>(at + done));
    });
}

void Commit(TOutputFile& file)
{
    if (::fsync(file.Handle) != 0)
        Fail(file, QT_TRANSLATE_NOOP("ErrorReason", "geschrieben"), errno);
    // An unnamed file gets a temporary name only now that it is complete; the rename below
    // then replaces the target in one step, as for a file that had the name all along.
    if (file.TempPath.empty()) {
        const std::string self = SelfPath(file.Handle);
        const int error = NameTemporary(file, [&](const char* path) {
            return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
        });
        if (error != 0)
            Fail(file, QT_TRANSLATE_NOOP("ErrorReason", "gespeichert"), error);
    }
    const int handle = file.Handle;
    file.Handle = -1;
    if (::close(handle) != 0)
        Fail(file, QT_TRANSLATE_NOOP("ErrorReason", "geschrieben"), errno);
    if (::rename(file.TempPath.c_str(), file.TargetPath.c_str()) != 0)
        Fail(file, QT_TRANSLATE_NOOP("ErrorReason", "gespeichert"), errno);
    Register(file, nullptr);
    file.TempPath.clear();
    ReleaseSlot(file);
}

void Abandon(TOutputFile& file) noexcept
{
    if (file.Handle >= 0) {
        ::close(file.Handle);
        file.Handle = -1;
    }
    if (!file.TempPath.empty()) {
        ::unlink(file.TempPath.c_str());
        Register(file, nullptr);
        file.TempPath.clear();
    }
    ReleaseSlot(file);
}

} // namespace OutputFile
