// Where the run reads its info text and writes its snapshots: the current folder, a folder
// given on the command line (--folder), or the Orbiskop subfolder of the user's pictures
// folder (--pictures-folder, as the desktop menu starts the program). A folder that does not
// exist yet is made, with its parents, when the first snapshot goes there.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

namespace Folder {

// The folder, as given or found (any Unicode); empty: the current folder.
extern QString Path;

void SetDefaults();  // the current folder

// The Orbiskop subfolder of the pictures folder that the desktop names for the user
// (xdg-user-dirs' XDG_PICTURES_DIR, else ~/Pictures).
QString PicturesSubfolder();

// The file name (Windows-1252, as the program names its files) in the folder, as the file
// system wants it.
QByteArray FilePath(const std::string& name);

// The names in the folder, of files and of anything else (Windows-1252, as the program names
// its files); none when it does not exist (yet) or cannot be read.
std::vector<std::string> Names();

// Makes the folder and its missing parents, so that name can be written there. When that
// fails, throws RunTime::EInOutError with the message a snapshot gives when it cannot be
// written: the file, the system's reason and the folder.
void MakeFor(const std::string& name);

} // namespace Folder
