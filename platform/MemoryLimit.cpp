// The memory bounds of the process, each read from the files the kernel keeps for it. A file
// that is missing or unreadable leaves its bound unlimited: the check then falls back on the
// others, as it must on a system without /proc or without control groups.
#include "platform/MemoryLimit.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>
#include <sys/resource.h>

namespace MemoryLimit {
namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The number after "key" at the start of a line (a "key value [kB]" or "key value" file);
// false when there is none.
bool Field(std::string_view text, std::string_view key, std::uint64_t& value)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.substr(0, key.size()) != key)
            continue;
        const std::size_t digits = line.find_first_of("0123456789", key.size());
        if (digits == std::string_view::npos || line.find_first_not_of(" \t", key.size()) != digits)
            return false;
        std::uint64_t n = 0;
        for (std::size_t i = digits; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
            if (n > (Unlimited - 9) / 10)
                return false;
            n = n * 10 + static_cast<std::uint64_t>(line[i] - '0');
        }
        value = n;
        return true;
    }
    return false;
}

std::uint64_t KiB(std::uint64_t kib)
{
    return kib > Unlimited / 1024 ? Unlimited : kib * 1024;
}

// A whole file that holds one number ("max" in v2 is no limit).
bool Number(const std::string& path, std::uint64_t& value)
{
    const std::string text = ReadFile(path);
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return false;
    return Field(text, "", value);
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = text.find(separator, at);
        parts.emplace_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos)
            return parts;
        at = end + 1;
    }
}

// mountinfo writes blanks, tabs, newlines and backslashes in paths as \040 and so on.
std::string Unescaped(const std::string& path)
{
    std::string out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '\\' && i + 3 < path.size()) {
            const std::string digits = path.substr(i + 1, 3);
            if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
                out.push_back(static_cast<char>(std::stoi(digits, nullptr, 8)));
                i += 3;
                continue;
            }
        }
        out.push_back(path[i]);
    }
    return out;
}

struct TGroupFiles {
    const char* Limit;
    const char* Usage;
    const char* Cache;  // the key of memory.stat whose pages the kernel drops before it gives up
};

constexpr TGroupFiles Version2{"memory.max", "memory.current", "inactive_file"};
constexpr TGroupFiles Version1{"memory.limit_in_bytes", "memory.usage_in_bytes", "total_inactive_file"};

// What the groups from folder up to top leave: at each level its limit less what it uses,
// less the cache it can give back; the least of them.
std::uint64_t LeftFrom(std::string folder, const std::string& top, const TGroupFiles& files)
{
    std::uint64_t least = Unlimited;
    for (;;) {
        std::uint64_t limit = 0, usage = 0, cache = 0;
        if (Number(folder + "/" + files.Limit, limit) && Number(folder + "/" + files.Usage, usage)) {
            Field(ReadFile(folder + "/memory.stat"), std::string(files.Cache) + " ", cache);
            const std::uint64_t used = usage - std::min(cache, usage);
            least = std::min(least, limit > used ? limit - used : 0);
        }
        if (folder.size() <= top.size())
            return least;
        const std::size_t slash = folder.find_last_of('/');
        if (slash == std::string::npos || slash < top.size())
            return least;
        folder.erase(std::max(slash, top.size()));
    }
}

// The folder of the group path (as /proc/self/cgroup gives it) under a mount of the
// hierarchy whose mount root is mountRoot; the mount point itself when the path lies
// outside what is mounted (a group above a namespace's root).
std::string GroupFolder(const std::string& mountPoint, const std::string& mountRoot, const std::string& path)
{
    if (mountRoot == "/")
        return path == "/" ? mountPoint : mountPoint + path;
    if (path == mountRoot)
        return mountPoint;
    if (path.compare(0, mountRoot.size() + 1, mountRoot + "/") == 0)
        return mountPoint + path.substr(mountRoot.size());
    return mountPoint;
}

} // namespace

std::uint64_t MemAvailable(std::string_view meminfo)
{
    std::uint64_t kib = 0;
    return Field(meminfo, "MemAvailable:", kib) ? KiB(kib) : Unlimited;
}

std::uint64_t ControlGroupLeft(const std::string& root)
{
    std::string path2, path1;
    bool has2 = false, has1 = false;
    for (const std::string& line : Split(ReadFile(root + "/proc/self/cgroup"), '\n')) {
        const std::size_t first = line.find(':'), second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        const std::string id = line.substr(0, first), controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        if (id == "0" && controllers.empty()) {
            path2 = path, has2 = true;
        } else {
            const std::vector<std::string> names = Split(controllers, ',');
            if (std::find(names.begin(), names.end(), "memory") != names.end())
                path1 = path, has1 = true;
        }
    }
    std::uint64_t least = Unlimited;
    for (const std::string& line : Split(ReadFile(root + "/proc/self/mountinfo"), '\n')) {
        // id parent major:minor root mount-point options [optional fields] - type source super-options
        const std::vector<std::string> fields = Split(line, ' ');
        const auto dash = std::find(fields.begin(), fields.end(), "-");
        if (fields.size() < 5 || dash == fields.end() || fields.end() - dash < 4)
            continue;
        const std::string& type = *(dash + 1);
        const std::vector<std::string> options = Split(*(dash + 3), ',');
        const bool memory1 = type == "cgroup" && std::find(options.begin(), options.end(), "memory") != options.end();
        if (!(type == "cgroup2" && has2) && !(memory1 && has1))
            continue;
        const std::string mountRoot = Unescaped(fields[3]), mountPoint = Unescaped(fields[4]);
        const std::string top = root + mountPoint;
        const std::string folder = root + GroupFolder(mountPoint, mountRoot, type == "cgroup2" ? path2 : path1);
        least = std::min(least, LeftFrom(folder, top, type == "cgroup2" ? Version2 : Version1));
    }
    return least;
}

TBounds Bounds(const std::string& root)
{
    TBounds bounds;
    bounds.Available = MemAvailable(ReadFile(root + "/proc/meminfo"));
    bounds.ControlGroup = ControlGroupLeft(root);
    // Large blocks are mapped on their own: they count against both the address space and,
    // since Linux 4.7, the data segment's limit.
    const std::string status = ReadFile(root + "/proc/self/status");
    struct TLimit {
        int Resource;
        const char* Key;
    };
    for (const TLimit limit : {TLimit{RLIMIT_AS, "VmSize:"}, TLimit{RLIMIT_DATA, "VmData:"}}) {
        rlimit value{};
        if (::getrlimit(limit.Resource, &value) != 0 || value.rlim_cur == RLIM_INFINITY)
            continue;
        std::uint64_t kib = 0;
        const std::uint64_t inUse = Field(status, limit.Key, kib) ? KiB(kib) : 0;
        const std::uint64_t cap = static_cast<std::uint64_t>(value.rlim_cur);
        bounds.AddressSpace = std::min(bounds.AddressSpace, cap > inUse ? cap - inUse : 0);
    }
    return bounds;
}

std::uint64_t Least(const TBounds& bounds)
{
    return std::min({bounds.Available, bounds.ControlGroup, bounds.AddressSpace});
}

} // namespace MemoryLimit
