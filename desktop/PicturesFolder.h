// The pictures folder that the desktop names for the user, for --pictures-folder.
#pragma once

#include <string>

namespace PicturesFolder {

// Its Orbiskop subfolder (xdg-user-dirs' XDG_PICTURES_DIR, else ~/Pictures), as the file
// system's bytes.
std::string OrbiskopSubfolder();

} // namespace PicturesFolder
