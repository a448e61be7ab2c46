// The writer's byte sink: bytes gather in a fixed buffer and go out in large writes, to a
// temporary file that replaces its target only once it is complete and on the disk, or to a
// memory buffer. A failure removes the temporary file and leaves the target as it was.
#include "gif/GifSink.h"

#include "base/OutputFile.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace GIF {
namespace {

void FlushBuffer(TGifSink& sink)
{
    if (sink.Memory != nullptr)
        sink.Memory->insert(sink.Memory->end(), sink.Buffer.begin(),
                            sink.Buffer.begin() + sink.BufferLength);
    else
        OutputFile::Write(sink.File, sink.Buffer.data(), sink.BufferLength);
    sink.BufferLength = 0;
}

} // namespace

TGifSink::~TGifSink()
{
    AbandonSink(*this);
}

void OpenFileSink(TGifSink& sink, const std::string& name, const std::string& shownName)
{
    sink.Holding = false;
    sink.Memory = nullptr;
    sink.BufferLength = 0;
    OutputFile::Open(sink.File, name, shownName);
}

void OpenMemorySink(TGifSink& sink, std::vector<std::uint8_t>& out)
{
    sink.Holding = false;
    out.clear();
    sink.Memory = &out;
    sink.BufferLength = 0;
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
        OutputFile::WriteAt(sink.File, at, bytes, count);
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
    OutputFile::Commit(sink.File);
}

void AbandonSink(TGifSink& sink) noexcept
{
    sink.Holding = false;
    sink.Held.clear();
    sink.Memory = nullptr;
    sink.BufferLength = 0;
    OutputFile::Abandon(sink.File);
}

} // namespace GIF
