// The writer's byte sink: bytes gather in a fixed buffer and go out in large writes, to a
// temporary file that replaces its target only once it is complete and on the disk, or to a
// memory buffer. A failure removes the temporary file and leaves the target as it was.
#include "gif/GifSink.h"

#include "platform/OutputFile.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace GIF {
namespace {

std::array<std::uint8_t, 65536> Buffer;  // bytes not yet handed on
std::size_t BufferLength = 0;

std::vector<std::uint8_t>* Memory = nullptr;  // the memory sink, or null
std::vector<std::uint8_t> Held;               // bytes held back
bool Holding = false;

void FlushBuffer()
{
    if (Memory != nullptr)
        Memory->insert(Memory->end(), Buffer.begin(), Buffer.begin() + BufferLength);
    else
        OutputFile::Write(Buffer.data(), BufferLength);
    BufferLength = 0;
}

} // namespace

void OpenFileSink(const std::string& name)
{
    Holding = false;
    Memory = nullptr;
    BufferLength = 0;
    OutputFile::Open(name);
}

void OpenMemorySink(std::vector<std::uint8_t>& out)
{
    Holding = false;
    out.clear();
    Memory = &out;
    BufferLength = 0;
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
    OutputFile::Commit();
}

void AbandonSink() noexcept
{
    Holding = false;
    Held.clear();
    Memory = nullptr;
    BufferLength = 0;
    OutputFile::Abandon();
}

} // namespace GIF
