// The writer's byte sink: bytes gather in a fixed buffer and go out in large writes, to a
// temporary file that replaces its target only once it is complete and on the disk, or to a
// memory buffer. A failure removes the temporary file and leaves the target as it was.
#include "gif/GifSink.h"

#include "platform/ErrorReason.h"
#include "platform/InOutError.h"
#include "platform/Translation.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace GIF {
namespace {

// The few file operations the sink needs, on the platform's own calls.
int OpenNewFile(const char* name)
{
    return ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
long long WriteSome(int handle, const std::uint8_t* bytes, std::size_t count)
{
    return ::write(handle, bytes, count);
}
long long WriteSomeAt(int handle, const std::uint8_t* bytes, std::size_t count, std::uint64_t at)
{
    return ::pwrite(handle, bytes, count, static_cast<off_t>(at));
}
int SyncFile(int handle) { return ::fsync(handle); }
int CloseFile(int handle) { return ::close(handle); }
void RemoveFile(const char* name) { ::unlink(name); }
int ProcessId() { return static_cast<int>(::getpid()); }
int ReplaceTarget(const char* from, const char* to) { return std::rename(from, to); }

[[noreturn]] void Fail(const TGifSink& sink, const char* what, int error)
{
    throw RunTime::EInOutError(IoErrorText(sink.TargetName, sink.ShownName, what, error));
}

void WriteAll(TGifSink& sink, const std::uint8_t* bytes, std::size_t count)
{
    while (count > 0) {
        const long long written = WriteSome(sink.FileHandle, bytes, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(sink, QT_TRANSLATE_NOOP("ErrorReason", "geschrieben"), errno);
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

void WriteAllAt(TGifSink& sink, std::uint64_t at, const std::uint8_t* bytes, std::size_t count)
{
    while (count > 0) {
        const long long written = WriteSomeAt(sink.FileHandle, bytes, count, at);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(sink, QT_TRANSLATE_NOOP("ErrorReason", "geschrieben"), errno);
        }
        bytes += written;
        at += static_cast<std::uint64_t>(written);
        count -= static_cast<std::size_t>(written);
    }
}

void FlushBuffer(TGifSink& sink)
{
    if (sink.Memory != nullptr)
        sink.Memory->insert(sink.Memory->end(), sink.Buffer.begin(),
                            sink.Buffer.begin() + sink.BufferLength);
    else
        WriteAll(sink, sink.Buffer.data(), sink.BufferLength);
    sink.BufferLength = 0;
}

// A name beside the target that no other file has: the process id tells concurrent writers
// apart, the counter steps past a leftover of an earlier process with the same id.
int CreateTempFile(TGifSink& sink)
{
    const std::string stem = sink.TargetName + "." + std::to_string(ProcessId());
    for (int attempt = 0;; ++attempt) {
        sink.TempName = stem + (attempt == 0 ? "" : "-" + std::to_string(attempt)) + ".tmp";
        const int handle = OpenNewFile(sink.TempName.c_str());
        if (handle >= 0)
            return handle;
        const int error = errno;
        sink.TempName.clear();
        if (error != EEXIST || attempt == 99)
            Fail(sink, QT_TRANSLATE_NOOP("ErrorReason", "angelegt"), error);
    }
}

} // namespace

TGifSink::~TGifSink()
{
    AbandonSink(*this);
}

std::string IoErrorText(const std::string& name, const std::string& shownName, const char* what,
                        int error)
{
    return ErrorReason::FileMessage(name, shownName, what, error);
}

void OpenFileSink(TGifSink& sink, const std::string& name, const std::string& shownName)
{
    sink.Holding = false;
    sink.Memory = nullptr;
    sink.BufferLength = 0;
    sink.TargetName = name;
    sink.ShownName = shownName.empty() ? name : shownName;
    sink.FileHandle = CreateTempFile(sink);
}

void OpenMemorySink(TGifSink& sink, std::vector<std::uint8_t>& out)
{
    sink.Holding = false;
    out.clear();
    sink.Memory = &out;
    sink.BufferLength = 0;
    sink.FileHandle = -1;
}

void PutBytes(TGifSink& sink, const std::uint8_t* bytes, std::size_t count)
{
    if (sink.Holding) {
        sink.Held.insert(sink.Held.end(), bytes, bytes + count);
        return;
    }
    while (count > 0) {
        if (sink.BufferLength == sink.Buffer.size())
            FlushBuffer(sink);
        const std::size_t part = std::min(count, sink.Buffer.size() - sink.BufferLength);
        std::memcpy(sink.Buffer.data() + sink.BufferLength, bytes, part);
        sink.BufferLength += part;
        bytes += part;
        count -= part;
    }
}

void PutBytesAt(TGifSink& sink, std::uint64_t at, const std::uint8_t* bytes, std::size_t count)
{
    FlushBuffer(sink);
    if (sink.Memory != nullptr)
        std::memcpy(sink.Memory->data() + at, bytes, count);
    else
        WriteAllAt(sink, at, bytes, count);
}

void StartHolding(TGifSink& sink)
{
    sink.Held.clear();
    sink.Holding = true;
}

void StopHolding(TGifSink& sink)
{
    sink.Holding = false;
}

void PutHeldBytes(TGifSink& sink)
{
    PutBytes(sink, sink.Held.data(), sink.Held.size());
    sink.Held.clear();
}

void CloseSink(TGifSink& sink)
{
    FlushBuffer(sink);
    if (sink.Memory != nullptr) {
        sink.Memory = nullptr;
        return;
    }
    if (SyncFile(sink.FileHandle) != 0)
        Fail(sink, QT_TRANSLATE_NOOP("ErrorReason", "geschrieben"), errno);
    const int handle = sink.FileHandle;
    sink.FileHandle = -1;
    if (CloseFile(handle) != 0)
        Fail(sink, QT_TRANSLATE_NOOP("ErrorReason", "geschrieben"), errno);
    if (ReplaceTarget(sink.TempName.c_str(), sink.TargetName.c_str()) != 0)
        Fail(sink, QT_TRANSLATE_NOOP("ErrorReason", "gespeichert"), errno);
    sink.TempName.clear();
}

void AbandonSink(TGifSink& sink) noexcept
{
    sink.Holding = false;
    sink.Held.clear();
    sink.Memory = nullptr;
    sink.BufferLength = 0;
    if (sink.FileHandle >= 0) {
        CloseFile(sink.FileHandle);
        sink.FileHandle = -1;
    }
    if (!sink.TempName.empty()) {
        RemoveFile(sink.TempName.c_str());
        sink.TempName.clear();
    }
}

} // namespace GIF
