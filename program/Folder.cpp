// The run's folder: made component by component with mkdir, so that a failure names the
// system's own reason (a read-only file system, a file in the way, no permission).
#include "program/Folder.h"

#include "base/ErrorReason.h"
#include "base/Translation.h"
#include "platform/RunTime.h"
#include "platform/Win1252.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#ifdef _WIN32
#include <direct.h>
#endif

namespace Folder {

std::string Path;

namespace {

// 0, or the errno of the mkdir that failed, for every missing folder from the top down.
int MakeFolders(const std::string& folder)
{
    for (std::size_t end = 1; end <= folder.size(); ++end) {
        if (end < folder.size() && folder[end] != '/')
            continue;
        const std::string part = folder.substr(0, end);
#ifdef _WIN32
        const int made = ::_mkdir(part.c_str());
#else
        const int made = ::mkdir(part.c_str(), 0777);
#endif
        if (made == 0)
            continue;
        const int error = errno;
        struct stat info {};
        if (error == EEXIST && ::stat(part.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        return error == EEXIST ? ENOTDIR : error;
    }
    return 0;
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string CurrentFolder()
{
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

} // namespace

void SetDefaults()
{
    Path.clear();
}

std::string FilePath(const std::string& name)
{
    const std::string file = Win1252::ToUtf8(name);
    if (Path.empty())
        return file;
    // One "/" between folder and name, whatever the folder ends with.
    std::string folder = Path;
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder.back() == '/' ? folder + file : folder + "/" + file;
}

std::string AbsolutePath(const std::string& path)
{
    const std::string whole = !path.empty() && path.front() == '/' ? path : CurrentFolder() + "/" + path;
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (from <= whole.size()) {
        const std::size_t slash = std::min(whole.find('/', from), whole.size());
        const std::string part = whole.substr(from, slash - from);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        from = slash + 1;
    }
    std::string result;
    for (const std::string& part : parts)
        result += "/" + part;
    return result.empty() ? "/" : result;
}

std::vector<std::string> Names(const std::string& name)
{
    std::vector<std::string> names;
    if (Path.empty())
        return names;
    const auto unreadable = [&name](int error) {
        return RunTime::EInOutError(
            ErrorReason::FileMessage(FilePath(name), QT_TRANSLATE_NOOP("ErrorReason", "geschrieben"), error));
    };
    DIR* folder = ::opendir(Path.c_str());
    if (!folder) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return names;  // made, or refused with its reason, by MakeFor
        throw unreadable(error);
    }
    // Every entry, folders, links and hidden ones too. readdir tells an error from the end
    // only by errno.
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (!entry)
            break;
        const std::string entryName = entry->d_name;
        if (entryName != "." && entryName != "..")
            names.push_back(Win1252::FromUtf8(entryName));
    }
    const int error = errno;
    ::closedir(folder);
    if (error != 0)
        throw unreadable(error);
    return names;
}

void MakeFor(const std::string& name)
{
    if (Path.empty() || IsFolder(Path))
        return;
    const int error = MakeFolders(AbsolutePath(Path));
    if (error != 0)
        throw RunTime::EInOutError(ErrorReason::FileMessage(FilePath(name), QT_TRANSLATE_NOOP("ErrorReason", "geschrieben"), error));
}

} // namespace Folder
