// The output file on the system's calls. The target is examined with lstat, following links
// by hand (a dangling link is written through, as a shell's redirection does); the temporary
// file is created exclusively beside the file the target names, under a name that the folder
// takes; the signal handler reads only an atomic pointer to the temporary path, calls unlink
// and raises the signal again with its default action, all of them async-signal-safe.
#include "base/OutputFile.h"

#include "base/ErrorReason.h"
#include "base/InOutError.h"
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

constexpr std::array<int, 3> CleanedSignals = {SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, 3> Previous{};
std::array<bool, 3> Guarding{};
int OpenFiles = 0;  // files that hold a slot; the signals are taken over while there are any

// The paths the handler removes; an entry points into the TempPath of an open file, which
// does not change while it is set. A file that finds no free slot is written all the same,
// only without the cleanup.
constexpr int Slots = 16;
std::array<std::atomic<const char*>, Slots> Registered{};
static_assert(std::atomic<const char*>::is_always_lock_free, "read inside a signal handler");
std::array<bool, Slots> SlotTaken{};  // files are opened and closed on one thread

extern "C" void RemoveAndRaise(int signal)
{
    for (std::atomic<const char*>& entry : Registered)
        if (const char* temp = entry.load())
            ::unlink(temp);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    ::raise(signal);  // delivered, with the default action, once the handler returns
}

// Takes over the signals whose action is the default one, which would end the process with
// the temporary file left; a signal that is ignored or handled by somebody else stays so.
void Guard()
{
    for (std::size_t k = 0; k < CleanedSignals.size(); ++k) {
        Guarding[k] = false;
        if (::sigaction(CleanedSignals[k], nullptr, &Previous[k]) != 0 ||
            (Previous[k].sa_flags & SA_SIGINFO) != 0 || Previous[k].sa_handler != SIG_DFL)
            continue;
        struct sigaction ours {};
        ours.sa_handler = RemoveAndRaise;
        sigemptyset(&ours.sa_mask);
        for (const int other : CleanedSignals)
            sigaddset(&ours.sa_mask, other);
        Guarding[k] = ::sigaction(CleanedSignals[k], &ours, nullptr) == 0;
    }
}

void Unguard()
{
    for (std::size_t k = 0; k < CleanedSignals.size(); ++k)
        if (Guarding[k]) {
            ::sigaction(CleanedSignals[k], &Previous[k], nullptr);
            Guarding[k] = false;
        }
}

// A slot for file, the signals taken over with the first one.
void TakeSlot(TOutputFile& file)
{
    for (int k = 0; k < Slots && file.Slot < 0; ++k)
        if (!SlotTaken[k]) {
            SlotTaken[k] = true;
            file.Slot = k;
        }
    if (file.Slot >= 0 && OpenFiles++ == 0)
        Guard();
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
    if (--OpenFiles == 0)
        Unguard();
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

// Creates the temporary file for file.TargetPath exclusively, registered before it exists:
// a signal in between removes at most a leftover of the same name. Sets file.Handle, or
// leaves it -1 with errno set.
void CreateTemporary(TOutputFile& file, const std::string& folder)
{
    std::size_t nameMax = NameMax(folder);
    for (int attempt = 0; attempt < MaxAttempts;) {
        Register(file, nullptr);
        file.TempPath = TemporaryName(file.TargetPath, attempt, nameMax);
        Register(file, file.TempPath.c_str());
        file.Handle = ::open(file.TempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file.Handle >= 0)
            return;
        const int error = errno;
        Register(file, nullptr);
        file.TempPath.clear();
        // A file system that counts its limit otherwise (in UTF-16 units, say) than pathconf
        // says: a shorter name, down to the suffix alone.
        const std::size_t suffix = TemporaryName("x", attempt, 1000).size();
        if (error == ENAMETOOLONG && nameMax > suffix) {
            nameMax = suffix + (nameMax - suffix) / 2;
            continue;
        }
        if (error != EEXIST) {
            errno = error;
            return;
        }
        ++attempt;
    }
    errno = EEXIST;
}

[[noreturn]] void Fail(TOutputFile& file, const char* what, int error)
{
    const std::string message = ErrorReason::FileMessage(file.Name, file.ShownName, what, error);
    Abandon(file);
    throw RunTime::EInOutError(message);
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
    const std::string suffix = "." + std::to_string(::getpid()) +
                               (attempt == 0 ? "" : "-" + std::to_string(attempt)) + ".tmp";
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
    CreateTemporary(probe, target.Folder);
    const int error = errno;
    const bool made = probe.Handle >= 0;
    Abandon(probe);
    return made ? "" : ErrorReason::FileMessage(name, shown, QT_TRANSLATE_NOOP("ErrorReason", "angelegt"),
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
    CreateTemporary(file, target.Folder);
    if (file.Handle < 0)
        Fail(file, QT_TRANSLATE_NOOP("ErrorReason", "angelegt"), errno);
}

void Write(TOutputFile& file, const std::uint8_t* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(file.Handle, bytes, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(file, QT_TRANSLATE_NOOP("ErrorReason", "geschrieben"), errno);
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

void WriteAt(TOutputFile& file, std::uint64_t at, const std::uint8_t* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::pwrite(file.Handle, bytes, count, static_cast<off_t>(at));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(file, QT_TRANSLATE_NOOP("ErrorReason", "geschrieben"), errno);
        }
        bytes += written;
        at += static_cast<std::uint64_t>(written);
        count -= static_cast<std::size_t>(written);
    }
}

void Commit(TOutputFile& file)
{
    if (::fsync(file.Handle) != 0)
        Fail(file, QT_TRANSLATE_NOOP("ErrorReason", "geschrieben"), errno);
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
