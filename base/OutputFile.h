// A file that replaces its target only once it is complete: written where nothing of it shows
// in the folder (an unnamed file in the target's own folder, where the file system has them;
// else under a temporary name there), flushed to the disk, given a temporary name if it had
// none and renamed over the target. A target that exists must be a regular file; a symbolic
// link is followed to the file it names, which is replaced, and the link stays. An unnamed
// file goes with the process, however it ends; a temporary name is removed by SIGINT, SIGTERM,
// SIGHUP and SIGQUIT, which then end the process as they do (SignalCleanup). While a file is
// open, SIGXFSZ (`ulimit -f`) is ignored where its action is the default one, so that a file
// grown too large fails as a write with its reason instead of ending the process. Plain C++
// on the system's calls: the GIF writer, which knows nothing of Qt, writes through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace OutputFile {

// One file being written. It stays where it is while open (the signal handler holds a
// pointer to its temporary path); a file still open when it goes is abandoned.
struct TOutputFile {
    TOutputFile() = default;
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;
    ~TOutputFile();

    std::string Name;        // the name as given
    std::string ShownName;   // how messages name it
    std::string TargetPath;  // the file that is replaced or made: Name, links followed
    std::string TempPath;    // the temporary name while it exists, else "" (also while unnamed)
    int Handle = -1;         // the open file being written, or -1
    int Slot = -1;           // its place among the paths the signal handler removes, or -1
};

// Whether files are written unnamed where the file system allows it; tests turn it off to
// try the temporary names that file systems without unnamed files get.
extern bool UnnamedFiles;

// Why name cannot become the file, or "" when it can: every check made before anything is
// written, each with the reason the system gives (ErrorReason's words): a folder on the way
// that is missing, is no folder or may not be searched; a name that exists and is no
// regular file (a folder, a device, a pipe, a socket); a name too long; and whether the
// temporary file can be made in the folder (read-only file system, no permission, disk or
// quota full). Leaves nothing behind. Messages name the file as shownName, or as name.
std::string Problem(const std::string& name, const std::string& shownName = "");

// Checks name as Problem does and creates the file to write; nothing of the target is
// touched yet. Throws RunTime::EInOutError with the German message on any failure.
void Open(TOutputFile& file, const std::string& name, const std::string& shownName = "");
// Writes all count bytes to the file; throws RunTime::EInOutError.
void Write(TOutputFile& file, const std::uint8_t* bytes, std::size_t count);
// Writes count bytes at offset at of the file, over what was written there before;
// throws RunTime::EInOutError.
void WriteAt(TOutputFile& file, std::uint64_t at, const std::uint8_t* bytes, std::size_t count);
// Flushes the file to the disk, gives it a temporary name if it has none, closes it and
// renames it over the target; throws RunTime::EInOutError (the file is then abandoned).
void Commit(TOutputFile& file);
// After a failure: closes the file and removes its temporary name; the target keeps its bytes.
void Abandon(TOutputFile& file) noexcept;

// The path that a temporary file for the target path gets in its folder on the attempt'th
// try, at most nameMax bytes for the file's own name: the target's name (cut at a character
// boundary where it must be) followed by ".<process id>.tmp", or "-<attempt>.tmp" after it.
std::string TemporaryName(const std::string& target, int attempt, std::size_t nameMax);

} // namespace OutputFile
