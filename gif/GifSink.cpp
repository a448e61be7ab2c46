// The writer's byte sink: bytes gather in a fixed buffer and go out in large writes, to a
// temporary file that replaces its target only once it is complete and on the disk, or to a
// memory buffer. A failure removes the temporary file and leaves the target as it was.
#include "gif/GifSink.h"

#include "platform/ErrorReason.h"
#include "platform/RunTime.h"
#include "platform/Translation.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace GIF {
namespace {

// The few file operations the sink needs, on the platform's own calls.
#ifdef _WIN32
int OpenNewFile(const char* name)
{
    return ::_open(name, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
long long WriteSome(int handle, const std::uint8_t* bytes, std::size_t count)
{
    return ::_write(handle, bytes, static_cast<unsigned>(std::min<std::size_t>(count, 1u << 30)));
}
int SyncFile(int handle) { return ::_commit(handle); }
int CloseFile(int handle) { return ::_close(handle); }
void RemoveFile(const char* name) { ::_unlink(name); }
int ProcessId() { return ::_getpid(); }
// std::rename does not replace an existing file here.
int ReplaceTarget(const char* from, const char* to)
{
    if (::MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    errno = ::GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return -1;
}
#else
int OpenNewFile(const char* name)
{
    return ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
long long WriteSome(int handle, const std::uint8_t* bytes, std::size_t count)
{
    return ::write(handle, bytes, count);
}
int SyncFile(int handle) { return ::fsync(handle); }
int CloseFile(int handle) { return ::close(handle); }
void RemoveFile(const char* name) { ::unlink(name); }
int ProcessId() { return static_cast<int>(::getpid()); }
int ReplaceTarget(const char* from, const char* to) { return std::rename(from, to); }
#endif

std::array<std::uint8_t, 65536> Buffer;  // bytes not yet handed on
std::size_t BufferLength = 0;

std::vector<std::uint8_t>* Memory = nullptr;  // the memory sink, or null
std::vector<std::uint8_t> Held;               // bytes held back
bool Holding = false;
int FileHandle = -1;                          // the open temporary file, or -1
std::string TargetName;                       // the name the file will have when complete
std::string TempName;                         // the temporary file while it exists, else ""

[[noreturn]] void Fail(const char* what, int error)
{
    throw RunTime::EInOutError(IoErrorText(TargetName, what, error));
}

void WriteAll(const std::uint8_t* bytes, std::size_t count)
{
    while (count > 0) {
        const long long written = WriteSome(FileHandle, bytes, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(QT_TRANSLATE_NOOP("ErrorReason", "geschrieben"), errno);
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

void FlushBuffer()
{
    if (Memory != nullptr)
        Memory->insert(Memory->end(), Buffer.begin(), Buffer.begin() + BufferLength);
    else
        WriteAll(Buffer.data(), BufferLength);
    BufferLength = 0;
}

// A name beside the target that no other file has: the process id tells concurrent writers
// apart, the counter steps past a leftover of an earlier process with the same id.
int CreateTempFile()
{
    const std::string stem = TargetName + "." + std::to_string(ProcessId());
    for (int attempt = 0;; ++attempt) {
        TempName = stem + (attempt == 0 ? "" : "-" + std::to_string(attempt)) + ".tmp";
        const int handle = OpenNewFile(TempName.c_str());
        if (handle >= 0)
            return handle;
        const int error = errno;
        TempName.clear();
        if (error != EEXIST || attempt == 99)
            Fail(QT_TRANSLATE_NOOP("ErrorReason", "angelegt"), error);
    }
}

} // namespace

std::string IoErrorText(const std::string& name, const char* what, int error)
{
    return ErrorReason::FileMessage(name, what, error);
}

void OpenFileSink(const std::string& name)
{
    Holding = false;
    Memory = nullptr;
    BufferLength = 0;
    TargetName = name;
    FileHandle = CreateTempFile();
}

void OpenMemorySink(std::vector<std::uint8_t>& out)
{
    Holding = false;
    out.clear();
    Memory = &out;
    BufferLength = 0;
    FileHandle = -1;
}

void PutBytes(const std::uint8_t* bytes, std::size_t count)
{
    if (Holding) {
        Held.insert(Held.end(), bytes, bytes + count);
        return;
    }
    while (count > 0) {
        if (BufferLength == Buffer.size())
            FlushBuffer();
        const std::size_t part = std::min(count, Buffer.size() - BufferLength);
        std::memcpy(Buffer.data() + BufferLength, bytes, part);
        BufferLength += part;
        bytes += part;
        count -= part;
    }
}

void StartHolding()
{
    Held.clear();
    Holding = true;
}

void StopHolding()
{
    Holding = false;
}

void PutHeldBytes()
{
    PutBytes(Held.data(), Held.size());
    Held.clear();
}

void CloseSink()
{
    FlushBuffer();
    if (Memory != nullptr) {
        Memory = nullptr;
        return;
    }
    if (SyncFile(FileHandle) != 0)
        Fail(QT_TRANSLATE_NOOP("ErrorReason", "geschrieben"), errno);
    const int handle = FileHandle;
    FileHandle = -1;
    if (CloseFile(handle) != 0)
        Fail(QT_TRANSLATE_NOOP("ErrorReason", "geschrieben"), errno);
    if (ReplaceTarget(TempName.c_str(), TargetName.c_str()) != 0)
        Fail(QT_TRANSLATE_NOOP("ErrorReason", "gespeichert"), errno);
    TempName.clear();
}

void AbandonSink() noexcept
{
    Holding = false;
    Held.clear();
    Memory = nullptr;
    BufferLength = 0;
    if (FileHandle >= 0) {
        CloseFile(FileHandle);
        FileHandle = -1;
    }
    if (!TempName.empty()) {
        RemoveFile(TempName.c_str());
        TempName.clear();
    }
}

} // namespace GIF
