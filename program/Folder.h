// Where the run reads its info text and writes its snapshots: the current folder, a folder
// given on the command line (--folder), or the Orbiskop subfolder of the user's pictures
// folder (--pictures-folder, as the desktop menu starts the program; the desktop front end
// finds it). A folder that does not exist yet is made, with its parents, when the first
// snapshot goes there. Paths are the file system's bytes (UTF-8 on Linux), used as they are.
#pragma once

#include <string>
#include <vector>

namespace Folder {

// The folder, as given or found; empty: the current folder.
extern std::string Path;

void SetDefaults();  // the current folder

// The file name (Windows-1252, as the program names its files) in the folder, as the file
// system wants it.
std::string FilePath(const std::string& name);

// The names in the folder, of files and of anything else (Windows-1252, as the program names
// its files); none when it does not exist (yet). When it exists but cannot be listed whole,
// throws RunTime::EInOutError with the message of the snapshot name that is to be written
// there: numbers counted on from an incomplete list could replace an earlier snapshot.
std::vector<std::string> Names(const std::string& name);

// Makes the folder and its missing parents, so that name can be written there. When that
// fails, throws RunTime::EInOutError with the message a snapshot gives when it cannot be
// written: the file, the system's reason and the folder.
void MakeFor(const std::string& name);

// path made absolute against the current folder, with "." and ".." and repeated "/" taken
// out: "b/../c.gif" in /home/a gives "/home/a/c.gif".
std::string AbsolutePath(const std::string& path);

} // namespace Folder
