// Reasons for errno values and the one file message built on them, in the language of the run.
#include "base/ErrorReason.h"
#include "base/Translation.h"

#include "base/Echo.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace ErrorReason {

using Translation::Fill;
using Translation::Tr;

// Maps an errno value to a bare phrase without capital or full stop, because FileReasonMessage and
// RunTime::ErrorText set it inside a sentence of their own. Codes that mean the same to the user
// share one phrase.
std::string Text(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return Tr("ErrorReason", "keine Berechtigung");
    case EROFS:
        return Tr("ErrorReason", "das Dateisystem ist schreibgeschützt");
    case ENOSPC:
        return Tr("ErrorReason", "der Datenträger ist voll");
#ifdef EDQUOT
    // Guarded because not every platform's <cerrno> defines this code.
    case EDQUOT:
        return Tr("ErrorReason", "das Speicherkontingent (Quota) ist ausgeschöpft");
#endif
    case EISDIR:
        return Tr("ErrorReason", "der Name gehört einem Ordner");
    case ENOENT:
        return Tr("ErrorReason", "der Ordner oder die Datei fehlt");
    case ENOTDIR:
        return Tr("ErrorReason", "ein Teil des Pfades ist kein Ordner");
    case ENAMETOOLONG:
        return Tr("ErrorReason", "der Name ist zu lang");
    // Comes from the system, or from OutputFile's Examine once it has followed MaxLinks links by
    // hand.
    case ELOOP:
        return Tr("ErrorReason", "zu viele symbolische Verknüpfungen im Pfad");
    case EMLINK:
        return Tr("ErrorReason", "zu viele Verknüpfungen");
    case EIO:
        return Tr("ErrorReason", "Ein-/Ausgabefehler des Datenträgers");
    // A write beyond `ulimit -f` can report this only while SIGXFSZ is ignored, which OutputFile
    // arranges when its first file takes a slot.
    case EFBIG:
        return Tr("ErrorReason", "die Datei würde zu groß");
    case EEXIST:
        return Tr("ErrorReason", "eine Datei dieses Namens gibt es schon");
    case EBUSY:
    case ETXTBSY:
        return Tr("ErrorReason", "die Datei ist in Benutzung");
    case EMFILE:
    case ENFILE:
        return Tr("ErrorReason", "zu viele offene Dateien");
    case ENXIO:
    case ENODEV:
        return Tr("ErrorReason", "das Gerät ist nicht vorhanden");
    case EINVAL:
        return Tr("ErrorReason", "der Name ist hier nicht erlaubt");
    case ENOMEM:
        return Tr("ErrorReason", "zu wenig Speicher");
    default:
        return Fill(Tr("ErrorReason", "Systemfehler %1 (%2)"), {std::to_string(error), std::strerror(error)});
    }
}

std::string AbsoluteFolder(const std::string& name)
{
    namespace fs = std::filesystem;
    // A relative name counts from the current directory; when the system cannot say which
    // that is (it was removed, say), from the root.
    std::error_code error;
    // The overload with an error code returns an empty path instead of throwing, so a lost current
    // directory cannot displace the failure being reported.
    fs::path base = fs::current_path(error);
    if (error || base.empty())
        base = "/";
    // Everything before the last separator, with "." and ".." worked out on the text.
    fs::path folder = (base / fs::path(name).parent_path()).lexically_normal();
    // A bare name gets here too: in /home/u, "a.gif" has an empty parent, joining that gives
    // "/home/u/", and the cut leaves "/home/u". The root has no filename either and stays "/".
    if (!folder.has_filename() && folder != folder.root_path())
        folder = folder.parent_path();  // the separator that "." or ".." left at the end
    return folder.string();
}

std::string FileMessage(const std::string& name, const char* what, int error)
{
    return FileMessage(name, name, what, error);
}

std::string KindText(TKind kind)
{
    switch (kind) {
    case TKind::Folder:
        return Text(EISDIR);
    case TKind::Device:
        return Tr("ErrorReason", "der Name gehört einem Gerät, nicht einer Datei");
    case TKind::Pipe:
        return Tr("ErrorReason", "der Name gehört einer benannten Pipe (FIFO), nicht einer Datei");
    case TKind::Socket:
        return Tr("ErrorReason", "der Name gehört einem Socket, nicht einer Datei");
    // Leaves the switch for the general text below, as would a value outside the enumeration.
    case TKind::Other:
        break;
    }
    return Tr("ErrorReason", "der Name gehört keiner gewöhnlichen Datei");
}

// Here name serves only to find the folder. what must arrive untranslated, since it is looked up
// here, while reason is inserted as it comes and is not shortened.
std::string FileReasonMessage(const std::string& name, const std::string& shownName,
                              const char* what, const std::string& reason)
{
    // In /home/u, "out/a.gif" with "geschrieben" and the text for ENOSPC gives, in German: Die
    // Datei „out/a.gif“ kann nicht geschrieben werden: der Datenträger ist voll (im Ordner
    // „/home/u/out“).
    return Fill(Tr("ErrorReason", "Die Datei „%1“ kann nicht %2 werden: %3 (im Ordner „%4“)."),
                {Echo::Path(shownName), Tr("ErrorReason", what), reason, Echo::Path(AbsoluteFolder(name))});
}

// error is the caller's copy, so system calls made while the message is built may change errno
// without altering the reason.
std::string FileMessage(const std::string& name, const std::string& shownName, const char* what,
                        int error)
{
    return FileReasonMessage(name, shownName, what, Text(error));
}

} // namespace ErrorReason
