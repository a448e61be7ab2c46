// German reasons for errno values and the one file message built on them.
#include "platform/ErrorReason.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace ErrorReason {

std::string Text(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return "keine Berechtigung";
    case EROFS:
        return "das Dateisystem ist schreibgeschützt";
    case ENOSPC:
        return "der Datenträger ist voll";
#ifdef EDQUOT
    case EDQUOT:
        return "das Speicherkontingent (Quota) ist ausgeschöpft";
#endif
    case EISDIR:
        return "der Name gehört einem Ordner";
    case ENOENT:
        return "der Ordner oder die Datei fehlt";
    case ENOTDIR:
        return "ein Teil des Pfades ist kein Ordner";
    case ENAMETOOLONG:
        return "der Name ist zu lang";
    case ELOOP:
        return "zu viele symbolische Verknüpfungen im Pfad";
    case EMLINK:
        return "zu viele Verknüpfungen";
    case EIO:
        return "Ein-/Ausgabefehler des Datenträgers";
    case EFBIG:
        return "die Datei würde zu groß";
    case EEXIST:
        return "eine Datei dieses Namens gibt es schon";
    case EBUSY:
    case ETXTBSY:
        return "die Datei ist in Benutzung";
    case EMFILE:
    case ENFILE:
        return "zu viele offene Dateien";
    case ENXIO:
    case ENODEV:
        return "das Gerät ist nicht vorhanden";
    case EINVAL:
        return "der Name ist hier nicht erlaubt";
    case ENOMEM:
        return "zu wenig Speicher";
    default:
        return "Systemfehler " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

namespace {

// The current directory, or "" when the system cannot say (it was removed, say).
std::string CurrentDirectory()
{
    std::vector<char> buffer(4096);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size()) != nullptr)
            return buffer.data();
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

bool Separator(char c)
{
    return c == '/';
}

} // namespace

std::string AbsoluteFolder(const std::string& name)
{
    const bool absolute = !name.empty() && Separator(name[0]);
    const std::string path = absolute ? name : CurrentDirectory() + "/" + name;
    // Everything before the last separator, with "." and ".." worked out.
    std::vector<std::string> parts;
    std::string part;
    for (const char c : path) {
        if (!Separator(c)) {
            part.push_back(c);
            continue;
        }
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    }
    std::string folder;
    for (const std::string& p : parts)
        folder += "/" + p;
    return folder.empty() ? "/" : folder;
}

std::string FileMessage(const std::string& name, const char* what, int error)
{
    return FileMessage(name, name, what, error);
}

std::string FileMessage(const std::string& name, const std::string& shownName, const char* what,
                        int error)
{
    return "Die Datei \"" + shownName + "\" kann nicht " + what + " werden: " + Text(error) +
           " (im Ordner \"" + AbsoluteFolder(name) + "\").";
}

} // namespace ErrorReason
