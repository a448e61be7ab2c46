// German reasons for errno values and the one file message built on them.
#include "platform/ErrorReason.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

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

std::string AbsoluteFolder(const std::string& name)
{
    namespace fs = std::filesystem;
    // A relative name counts from the current directory; when the system cannot say which
    // that is (it was removed, say), from the root.
    std::error_code error;
    // This overload reports failure through the error code instead of throwing a filesystem error,
    // so a vanished current directory does not replace the message being built with an exception.
    fs::path base = fs::current_path(error);
    if (error || base.empty())
        base = "/";
    // Everything before the last separator, with "." and ".." worked out on the text.
    fs::path folder = (base / fs::path(name).parent_path()).lexically_normal();
    // In /home/u, "a.txt" has an empty parent, and joining that gives "/home/u/"; "../a.txt"
    // normalises to "/home/". Both end in a separator, so has_filename is false and parent_path
    // yields "/home/u" and "/home". An absolute name has already replaced base in the join.
    if (!folder.has_filename() && folder != folder.root_path())
        folder = folder.parent_path();  // the separator that "." or ".." left at the end
    return folder.string();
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
