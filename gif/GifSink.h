// The one way out for the writer's bytes: a file, written under a temporary name beside the
// target and renamed over it when complete, or a memory buffer. One sink is open at a time.
// Every failed file operation throws RunTime::EInOutError naming the target and the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace GIF {

// Creates the temporary file beside name; nothing of name itself is touched yet.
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

// The German message of an input/output error: the file, what failed, the reason in German
// and the folder as an absolute path (ErrorReason::FileMessage).
std::string IoErrorText(const std::string& name, const char* what, int error);

} // namespace GIF
