// German reasons for errno values, whatever the locale; the folder of a file as an absolute
// path; and the file message that joins them.
#include "base/ErrorReason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// EACCES and EPERM share one text on purpose of the table. Each reason is checked twice: it equals
// our wording, and the system's strerror text does not occur in it, under either locale.
TEST(ErrorReason, OwnGermanTextForTheErrorsFilesMeet)
{
    const struct {
        int error;
        const char* reason;
    } cases[] = {
        {EACCES, "keine Berechtigung"},
        {EPERM, "keine Berechtigung"},
        {EROFS, "das Dateisystem ist schreibgeschützt"},
        {ENOSPC, "der Datenträger ist voll"},
        {EDQUOT, "das Speicherkontingent (Quota) ist ausgeschöpft"},
        {EISDIR, "der Name gehört einem Ordner"},
        {ENOENT, "der Ordner oder die Datei fehlt"},
        {ENOTDIR, "ein Teil des Pfades ist kein Ordner"},
        {ENAMETOOLONG, "der Name ist zu lang"},
        {ELOOP, "zu viele symbolische Verknüpfungen im Pfad"},
        {EMLINK, "zu viele Verknüpfungen"},
        {EIO, "Ein-/Ausgabefehler des Datenträgers"},
        {EFBIG, "die Datei würde zu groß"},
    };
    // setlocale acts on the whole process, so the test ends by setting "C" again. The checks in
    // the loop are not fatal, so that line is reached even after a mismatch.
    for (const char* locale : {"C", "C.UTF-8"}) {
        std::setlocale(LC_ALL, locale);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(locale) + ", errno " + std::to_string(c.error));
            const std::string reason = ErrorReason::Text(c.error);
            EXPECT_EQ(reason, c.reason);
            EXPECT_EQ(reason.find(std::strerror(c.error)), std::string::npos);
        }
    }
    std::setlocale(LC_ALL, "C");
}

// EPROTO is not among the errors with a text of their own. The expected string is built from the
// constant and strerror at run time, because both depend on the system: where EPROTO is 71, it
// begins "Systemfehler 71 (".
TEST(ErrorReason, OtherErrorsFallBackToTheSystemsTextWithItsNumber)
{
    EXPECT_EQ(ErrorReason::Text(EPROTO), std::string("Systemfehler ")
                                             .append(std::to_string(EPROTO))
                                             .append(" (")
                                             .append(std::strerror(EPROTO))
                                             .append(")"));
}

TEST(ErrorReason, FolderIsAbsoluteAndWorkedOutOnTheText)
{
    const std::string here = std::filesystem::current_path().string();
    const std::string parent = std::filesystem::current_path().parent_path().string();
    // The folders named here need not exist. In "bilder/./neu//a.gif" the file name, the single
    // dot and the doubled slash drop out, which leaves bilder/neu below the current folder. In
    // "/../../a.gif" the steps up stop at the root.
    const struct {
        const char* name;
        std::string folder;
    } cases[] = {
        {"orbiskop01.gif", here},
        {"./orbiskop01.gif", here},
        {"bilder/orbiskop01.gif", here + "/bilder"},
        {"bilder/./neu//a.gif", here + "/bilder/neu"},
        {"../a.gif", parent},
        {"/tmp/a.gif", "/tmp"},
        {"/a.gif", "/"},
        {"/../../a.gif", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorReason::AbsoluteFolder(c.name), c.folder);
    }
}

// The errno value is handed in, so no write has to fail first. The verb is the caller's, and the
// folder is worked out from the name.
TEST(ErrorReason, FileMessageNamesFileWhatReasonAndFolder)
{
    EXPECT_EQ(ErrorReason::FileMessage("/tmp/fehlt/orbiskop01.gif", "angelegt", ENOENT),
              "Die Datei „/tmp/fehlt/orbiskop01.gif“ kann nicht angelegt werden: der Ordner "
              "oder die Datei fehlt (im Ordner „/tmp/fehlt“).");
}

// A name of any length and any bytes gives a message of bounded length in plain UTF-8: the
// name escaped as arguments are, a long folder shortened in its middle, the file's own name
// kept; a file name too long by itself shortened in its middle.
TEST(ErrorReason, FileMessageShowsNamesAsArgumentsAreShown)
{
    // Runs of one letter make the cuts countable. Each shortened result below is 72 characters
    // long, the ellipsis counting as one: the long file name gives 5 + 30 + 1 + 32 + 4.
    const auto os = [](std::size_t n) { return std::string(n, 'o'); };
    const std::string longFolder = "/home/lehrer/" + os(5000) + "/blatt";
    // Name goes in; the other two are the forms expected in the message. The same long folder is
    // cut differently in each: within the name it keeps 16 and 22 letters, because
    // "/ellipse09.gif" takes 14 characters of the 72, and alone it keeps 20 and 32. In the first
    // row a byte that is not valid UTF-8 appears as \xFF.
    const struct {
        const char* Case;
        std::string Name, ShownName, ShownFolder;
    } cases[] = {
        {"escape sequence, newline and a byte that is no UTF-8",
         "/tmp/bahn\x1b[2J\nneu\xff.gif", "/tmp/bahn\\x1B[2J\\nneu\\xFF.gif", "/tmp"},
        {"umlauts stay", "/tmp/Übung.gif", "/tmp/Übung.gif", "/tmp"},
        {"long folder", longFolder + "/ellipse09.gif",
         "/home/lehrer/" + os(16) + "…" + os(22) + "/blatt/ellipse09.gif",
         "/home/lehrer/" + os(20) + "…" + os(32) + "/blatt"},
        {"long file name", "/tmp/" + os(250) + ".gif", "/tmp/" + os(30) + "…" + os(32) + ".gif",
         "/tmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(ErrorReason::FileMessage(c.Name, "angelegt", EACCES),
                  "Die Datei „" + c.ShownName + "“ kann nicht angelegt werden: keine Berechtigung " +
                      "(im Ordner „" + c.ShownFolder + "“).");
    }
}

} // namespace
