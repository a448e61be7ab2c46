// How much memory this process may still take: the least of what the machine has available
// (MemAvailable), what its control group's limit leaves (cgroup v2 memory.max, or v1
// memory.limit_in_bytes, of its own group and every group above it) and what RLIMIT_AS leaves
// of its address space. Read from /proc and the cgroup file system; knows nothing of pictures.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace MemoryLimit {

constexpr std::uint64_t Unlimited = std::numeric_limits<std::uint64_t>::max();

// Each bound in bytes, Unlimited where there is none or it cannot be read.
struct TBounds {
    std::uint64_t Available = Unlimited;    // MemAvailable of /proc/meminfo
    std::uint64_t ControlGroup = Unlimited; // the least a group of the process's leaves
    std::uint64_t AddressSpace = Unlimited; // RLIMIT_AS less the address space in use (and
                                            // RLIMIT_DATA less the data in use)
};

// The bounds now. root is put before every path read (a test's fake file system); "" reads
// the real ones.
TBounds Bounds(const std::string& root = "");

// The least of the bounds: the bytes the process may still take.
std::uint64_t Least(const TBounds& bounds);

// --- the pieces, for the tests ---

// "MemAvailable:  20879804 kB" of /proc/meminfo, in bytes; Unlimited when missing.
std::uint64_t MemAvailable(std::string_view meminfo);
// What the process's control groups leave, read under root as Bounds reads it.
std::uint64_t ControlGroupLeft(const std::string& root);

} // namespace MemoryLimit
