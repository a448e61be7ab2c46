// As Qt reads the desktop's settings for it.
#include "desktop/PicturesFolder.h"

#include <QFile>
#include <QStandardPaths>

namespace PicturesFolder {

std::string OrbiskopSubfolder()
{
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + "/Orbiskop")
        .toStdString();
}

} // namespace PicturesFolder
