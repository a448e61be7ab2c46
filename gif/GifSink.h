// The one way out for the writer's bytes: a file (OutputFile: written under a temporary name
// beside the target and renamed over it when complete), or a memory buffer. One sink is open
// at a time. Every failed file operation throws RunTime::EInOutError naming the target and
// the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace GIF {

// Checks name and creates the temporary file beside it; nothing of name itself is touched yet.
void OpenFileSink(const std::string& name);
// Collects the bytes in out (emptied first); out must outlive the sink.
void OpenMemorySink(std::vector<std::uint8_t>& out);

void PutBytes(const std::uint8_t* bytes, std::size_t count);

// Between these two the bytes are held back in memory (a buffer kept from file to file);
// PutHeldBytes then hands them on, after whatever was put meanwhile.
void StartHolding();
void StopHolding();
void PutHeldBytes();

// Writes what is buffered; a file is flushed to the disk, closed and renamed over its target.
void CloseSink();
// After a failure: closes the file and removes the temporary one; never throws.
void AbandonSink() noexcept;

} // namespace GIF
