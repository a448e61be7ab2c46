// The run's folder: made component by component with mkdir, so that a failure names the
// system's own reason (a read-only file system, a file in the way, no permission).
#include "program/Folder.h"

#include "base/ErrorReason.h"
#include "platform/RunTime.h"
#include "platform/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <sys/stat.h>
#ifdef _WIN32
#include <direct.h>
#endif

namespace Folder {

QString Path;

namespace {

// 0, or the errno of the mkdir that failed, for every missing folder from the top down.
int MakeFolders(const QByteArray& folder)
{
    for (qsizetype end = 1; end <= folder.size(); ++end) {
        if (end < folder.size() && folder[end] != '/')
            continue;
        const QByteArray part = folder.left(end);
#ifdef _WIN32
        const int made = ::_mkdir(part.constData());
#else
        const int made = ::mkdir(part.constData(), 0777);
#endif
        if (made == 0)
            continue;
        const int error = errno;
        struct stat info {};
        if (error == EEXIST && ::stat(part.constData(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        return error == EEXIST ? ENOTDIR : error;
    }
    return 0;
}

} // namespace

void SetDefaults()
{
    Path.clear();
}

QString PicturesSubfolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + "/Orbiskop";
}

QByteArray FilePath(const std::string& name)
{
    const QString file = Win1252::ToQString(name);
    return QFile::encodeName(Path.isEmpty() ? file : QDir(Path).filePath(file));
}

std::vector<std::string> Names()
{
    std::vector<std::string> names;
    if (Path.isEmpty())
        return names;
    for (const QString& name : QDir(Path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        names.push_back(Win1252::FromQString(name));
    return names;
}

void MakeFor(const std::string& name)
{
    if (Path.isEmpty() || QFileInfo(Path).isDir())
        return;
    const QByteArray folder = QFile::encodeName(QDir::cleanPath(QDir::current().absoluteFilePath(Path)));
    const int error = MakeFolders(folder);
    if (error != 0)
        throw RunTime::EInOutError(ErrorReason::FileMessage(FilePath(name).toStdString(), QT_TRANSLATE_NOOP("ErrorReason", "geschrieben"), error));
}

} // namespace Folder
