// The run's folder (--folder, --pictures-folder): snapshots go there and it is made, with its
// parents, on the first one; the info text comes from there; a folder that cannot be made
// gets the snapshot's message and the run goes on; the pictures folder is the one the
// user's desktop names.
#include "GifDecoders.h"
#include "LibraryFixture.h"
#include "ProgramFixture.h"
#include "desktop/MainWindow.h"
#include "graphics/KeyQueue.h"
#include "desktop/Notices.h"
#include "base/ErrorReason.h"
#include "desktop/PicturesFolder.h"
#include "program/Folder.h"
#include "program/Orbiskop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Orbiskop;
using FensterGraf::KeyQueue;

namespace {

class RunFolder : public testing::Test {
protected:
    void SetUp() override { workDir = QString::fromStdString(TestSupport::StartProgram()); }

    void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
    }

    // Starts a run and presses s in it, then lets it go on for more than three steps (behind
    // the snapshot's message, where there is one); returns the step count before them.
    std::int32_t SnapshotInARun()
    {
        TestSupport::FirstStart({"0.5", "n"});
        FensterGraf::TickProcedure = ProgramTick;
        StepDelay = 1;
        KeyQueue = "s";
        const std::int32_t before = StepCount;
        TestSupport::ProcessEventsUntil([&] { return StepCount > before + 3; });
        FensterGraf::TickProcedure = FensterGraf::EmptyProcedure;
        return before;
    }

    QString workDir;
};

// Gives the first visible message box, or null when none is open. Hidden boxes are passed over,
// and the caller does not become the owner.
QMessageBox* OpenMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// A file that cannot be opened gives the same empty result as an empty file.
GifCheck::TBytes ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return GifCheck::TBytes(bytes.begin(), bytes.end());
}

TEST_F(RunFolder, SnapshotsGoToTheFolderMadeWithItsParentsOnTheFirstSnapshot)
{
    struct Case {
        const char* name;
        QString folder;  // relative to the working directory unless absolute
        bool exists;
    } const cases[] = {
        {"absolute, two levels missing", "ABSOLUTE/Bilder/Orbiskop", false},
        {"relative", "Klasse 7b", false},
        {"beyond Windows-1252", QString::fromUtf8("Изображения/Orbiskop ☉"), false},
        {"existing, with a trailing slash", "ABSOLUTE/Bilder/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::StartProgram();
        const QString base = QDir::currentPath();
        const QString folder = QString(c.folder).replace("ABSOLUTE", base);
        Folder::Path = QFile::encodeName(folder).toStdString();
        const QString expected = QDir::cleanPath(QDir(base).absoluteFilePath(folder));
        if (c.exists) {
            ASSERT_TRUE(QDir().mkpath(expected));
        }
        TestSupport::FirstStart({"0.5", "n"});
        EXPECT_EQ(QFileInfo(expected).isDir(), c.exists) << "the start makes no folder";

        KeyQueue = 's';
        ProgramTick();
        const QString file = expected + "/orbiskop01.gif";
        ASSERT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
        EXPECT_FALSE(QFileInfo::exists(base + "/orbiskop01.gif"));
        EXPECT_EQ(Notices::ShownText(), "Bild gespeichert: " + QDir::toNativeSeparators(file));
        const GifCheck::TDecoded decoded = GifCheck::DecodeWithGiflib(ReadAll(file));
        EXPECT_EQ(decoded.Error, "");
        EXPECT_EQ(decoded.Width, 1024);
        EXPECT_EQ(decoded.Height, 768);

        KeyQueue = 's';
        ProgramTick();
        EXPECT_TRUE(QFileInfo(expected + "/orbiskop02.gif").isFile()) << "the count goes on there";
    }
}

// A folder of the run's own outlives it: the numbers go on after the highest snapshot already
// there, and what lies there stays as it was; names the program does not write count for
// nothing. The current folder, without such an option, numbers from 01 as before.
TEST_F(RunFolder, SnapshotsAreNumberedOnAfterTheHighestInTheFolder)
{
    struct Case {
        const char* name;
        std::vector<const char*> present;
        const char* written;  // the first and the second snapshot of the run
        const char* next;
    } const cases[] = {
        {"empty", {}, "orbiskop01.gif", "orbiskop02.gif"},
        {"a lesson's six", {"orbiskop01.gif", "orbiskop02.gif", "orbiskop03.gif", "orbiskop04.gif",
                            "orbiskop05.gif", "orbiskop06.gif"}, "orbiskop07.gif", "orbiskop08.gif"},
        {"after a gap the highest", {"orbiskop02.gif", "orbiskop05.gif"}, "orbiskop06.gif", "orbiskop07.gif"},
        {"into three digits", {"orbiskop99.gif"}, "orbiskop100.gif", "orbiskop101.gif"},
        {"three digits", {"orbiskop07.gif", "orbiskop123.gif"}, "orbiskop124.gif", "orbiskop125.gif"},
        {"a folder of such a name is in the way", {"orbiskop01.gif", "orbiskop03.gif/"}, "orbiskop04.gif",
         "orbiskop05.gif"},
        {"names the program does not write",
         {"orbiskop7.gif", "orbiskop007.gif", "orbiskop0100.gif", "orbiskop12.GIF", "orbiskop13.gif.tmp",
          "Orbiskop20.gif", "xorbiskop30.gif", "orbiskop-4.gif", "orbiskop99999999999.gif", "notes.txt"},
         "orbiskop01.gif", "orbiskop02.gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::StartProgram();
        const QString folder = QDir::currentPath() + "/Stunde";
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const char* raw : c.present) {
            const QString name = raw;
            if (name.endsWith('/'))
                ASSERT_TRUE(QDir().mkpath(folder + "/" + name));
            else
                Write(folder + "/" + name, QByteArray("earlier ") + name.toUtf8());
        }
        Folder::Path = QFile::encodeName(folder).toStdString();
        TestSupport::FirstStart({"0.5", "n"});
        for (const char* expected : {c.written, c.next}) {
            KeyQueue = "s";
            ProgramTick();
            const QString file = folder + "/" + expected;
            EXPECT_TRUE(QFileInfo(file).isFile()) << expected;
            EXPECT_EQ(Notices::ShownText(), "Bild gespeichert: " + QDir::toNativeSeparators(file));
        }
        for (const char* name : c.present) {
            if (QString(name).endsWith('/'))
                continue;
            const QByteArray earlier = QByteArray("earlier ") + name;
            EXPECT_EQ(ReadAll(folder + "/" + name), GifCheck::TBytes(earlier.begin(), earlier.end()))
                << name << " is left as it was";
        }
    }

    // The current folder, without --folder or --pictures-folder: from 01, as always.
    TestSupport::StartProgram();
    Write(QDir::currentPath() + "/orbiskop05.gif", "earlier");
    TestSupport::FirstStart({"0.5", "n"});
    KeyQueue = "s";
    ProgramTick();
    EXPECT_TRUE(QFileInfo::exists("orbiskop01.gif"));
    EXPECT_EQ(Notices::ShownText().toStdString(),
              "Bild gespeichert: " + QDir::toNativeSeparators(QDir::current().absoluteFilePath("orbiskop01.gif")).toStdString());
}

// Two runs of a lesson into one folder: the second's first snapshot is 02, and 01 is left
// byte for byte as the first run wrote it.
TEST_F(RunFolder, TwoRunsIntoOneFolderLeaveBothSnapshots)
{
    const QString folder = workDir + "/Physik 9a";
    GifCheck::TBytes first;
    for (const char* answer : {"0.5", "0,8"}) {
        TestSupport::StartProgram();
        Folder::Path = QFile::encodeName(folder).toStdString();
        TestSupport::FirstStart({answer, "n"});
        KeyQueue = "s";
        ProgramTick();
        if (first.empty())
            first = ReadAll(folder + "/orbiskop01.gif");
    }
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(ReadAll(folder + "/orbiskop01.gif"), first);
    const GifCheck::TBytes second = ReadAll(folder + "/orbiskop02.gif");
    EXPECT_EQ(GifCheck::DecodeWithGiflib(second).Error, "");
    EXPECT_NE(second, first);
    EXPECT_EQ(Notices::ShownText(), "Bild gespeichert: " + QDir::toNativeSeparators(folder + "/orbiskop02.gif"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
}

TEST_F(RunFolder, AFolderThatCannotBeMadeGetsTheSnapshotsMessageAndTheRunGoesOn)
{
    // A file where a folder of the path should be: mkdir fails, for root too.
    Write(workDir + "/Bilder", "not a folder");
    Folder::Path = QFile::encodeName(workDir + "/Bilder/Orbiskop").toStdString();
    const std::int32_t before = SnapshotInARun();

    EXPECT_EQ(SnapshotCount, 1);
    EXPECT_GT(StepCount, before + 3) << "the animation goes on behind the message";
    QMessageBox* box = OpenMessageBox();
    ASSERT_NE(box, nullptr);
    const std::string file = (workDir + "/Bilder/Orbiskop/orbiskop01.gif").toStdString();
    EXPECT_EQ(box->text().toStdString(), ErrorReason::FileMessage(file, "geschrieben", ENOTDIR));
    delete box;
    EXPECT_FALSE(Notices::ShownText().startsWith("Bild gespeichert")) << "no notice of a save";

    // Once the way is free, the next snapshot makes the folder.
    ASSERT_TRUE(QFile::remove(workDir + "/Bilder"));
    KeyQueue = "s";
    ProgramTick();
    EXPECT_TRUE(QFileInfo(workDir + "/Bilder/Orbiskop/orbiskop02.gif").isFile());
}

// A lasting folder that the user may write but not list: its earlier snapshots cannot be
// seen, so numbering from 01 would replace them. The snapshot is refused with the system's
// reason instead, and what lies there stays as it was.
TEST_F(RunFolder, AFolderTheUserMayNotReadIsNotWrittenOver)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, who lists folders without permission";
    const QString folder = workDir + "/Stunde";
    ASSERT_TRUE(QDir().mkpath(folder));
    Write(folder + "/orbiskop01.gif", "earlier");
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    Folder::Path = QFile::encodeName(folder).toStdString();
    SnapshotInARun();

    QMessageBox* box = OpenMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(),
              ErrorReason::FileMessage(Folder::Path + "/orbiskop01.gif", "geschrieben", EACCES));
    delete box;
    EXPECT_FALSE(Notices::ShownText().startsWith("Bild gespeichert")) << "no notice of a save";
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
    EXPECT_EQ(ReadAll(folder + "/orbiskop01.gif"), GifCheck::TBytes({'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}

TEST_F(RunFolder, InfoTextComesFromTheFolderAndAMissingFolderIsNoError)
{
    const int blank = 1024 * 60;  // pixels of the top rows, all white when nothing is listed
    struct Case {
        const char* name;
        bool inFolder, inWorkDir, folderExists;
        bool listed;
    } const cases[] = {
        {"in the folder", true, false, true, true},
        {"only in the current folder, which is not the run's", false, true, true, false},
        {"the folder not made yet", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString base = QString::fromStdString(TestSupport::StartProgram());
        const QString folder = base + "/Bilder/Orbiskop";
        Folder::Path = QFile::encodeName(folder).toStdString();
        if (c.folderExists) {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        if (c.inFolder)
            Write(folder + "/orbiskop.txt", "Aufgabe: Beobachte die Flächen\n");
        if (c.inWorkDir)
            Write(base + "/orbiskop.txt", "Aufgabe: Beobachte die Flächen\n");
        Orbiskop::FirstInit();
        Orbiskop::ShowInfoText();
        EXPECT_EQ(TestSupport::CountPixels(15, 0, 59) < blank, c.listed);
        EXPECT_EQ(QFileInfo(folder).isDir(), c.folderExists) << "reading makes no folder";
        EXPECT_EQ(OpenMessageBox(), nullptr);
    }
}

// HOME and XDG_CONFIG_HOME for one test, put back afterwards.
class UserDirectories : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        saved = {qgetenv("HOME"), qgetenv("XDG_CONFIG_HOME")};
        qputenv("HOME", home.path().toUtf8());
        // Set along with HOME, because a value from the user's own session would take precedence
        // over the .config folder in the temporary home.
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    }
    void TearDown() override
    {
        qputenv("HOME", saved.first);
        // qgetenv gives an empty array for an unset variable as well as for an empty one. Both are
        // put back as unset, which the XDG rules treat alike.
        if (saved.second.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", saved.second);
    }

    QTemporaryDir home;
    std::pair<QByteArray, QByteArray> saved;
};

TEST_F(UserDirectories, PicturesSubfolderIsTheOneTheDesktopNames)
{
    EXPECT_EQ(PicturesFolder::OrbiskopSubfolder(), QFile::encodeName(home.path() + "/Pictures/Orbiskop").toStdString()) << "without user-dirs";
    ASSERT_TRUE(QDir().mkpath(home.path() + "/.config"));
    QFile dirs(home.path() + "/.config/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    dirs.close();
    EXPECT_EQ(PicturesFolder::OrbiskopSubfolder(), QFile::encodeName(home.path() + "/Bilder/Orbiskop").toStdString());
}

} // namespace
