// The one way out for the writer's bytes: a file (OutputFile: written under a temporary name
// beside the target and renamed over it when complete), or a memory buffer. Each writing call owns its
// sink, so that one file being written never disturbs another. Every failed file operation
// throws RunTime::EInOutError naming the target and the reason.
#pragma once

#include "base/OutputFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace GIF {

struct TGifSink {
    TGifSink() = default;
    TGifSink(const TGifSink&) = delete;
    TGifSink& operator=(const TGifSink&) = delete;
    // A sink still open (an error, an exception of the pixel source) is abandoned.
    ~TGifSink();

    std::array<std::uint8_t, 65536> Buffer;   // bytes not yet handed on
    std::size_t BufferLength = 0;
    std::vector<std::uint8_t>* Memory = nullptr;  // the memory sink, or null
    std::vector<std::uint8_t> Held;               // bytes held back
    bool Holding = false;
    OutputFile::TOutputFile File;                 // the file sink's file
};

// Checks name and creates the temporary file beside it; nothing of name itself is touched
// yet. Messages
// name the file as shownName, or as name when that is empty.
void OpenFileSink(TGifSink& sink, const std::string& name, const std::string& shownName = "");
// Collects the bytes in out (emptied first); out must outlive the sink.
void OpenMemorySink(TGifSink& sink, std::vector<std::uint8_t>& out);

void PutBytes(TGifSink& sink, const std::uint8_t* bytes, std::size_t count);
// Writes count bytes over those put at offset at .. at + count - 1 (all put before, none held
// back): a block whose contents are known only at the end, written in its place.
void PutBytesAt(TGifSink& sink, std::uint64_t at, const std::uint8_t* bytes, std::size_t count);

// Between these two the bytes are held back in memory; PutHeldBytes then hands them on,
// after whatever was put meanwhile.
void StartHolding(TGifSink& sink);
void StopHolding(TGifSink& sink);
void PutHeldBytes(TGifSink& sink);

// Writes what is buffered; a file is flushed to the disk, closed and renamed over its target.
void CloseSink(TGifSink& sink);
// After a failure: closes the file and removes the temporary one; never throws.
void AbandonSink(TGifSink& sink) noexcept;

} // namespace GIF
