// The run's folder as paths of the file system's bytes: a file in it, a path made absolute and
// cleaned for the notice, and a folder made with its parents on the first snapshot.
#include "base/InOutError.h"
#include "program/Folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

TEST(FolderPaths, AFileInTheFolder)
{
    const struct {
        std::string folder, expected;
    } cases[] = {
        {"", "orbiskop01.gif"},
        {"Bilder", "Bilder/orbiskop01.gif"},
        {"Bilder/", "Bilder/orbiskop01.gif"},
        {"/", "/orbiskop01.gif"},
        {"/home/a//", "/home/a/orbiskop01.gif"},
        {"Изображения", "Изображения/orbiskop01.gif"},
    };
    // Trailing slashes collapse to a single separator, the root keeps its own, and an empty folder
    // adds none, so the bare name stays relative to the working directory.
    for (const auto& c : cases) {
        Folder::Path = c.folder;
        EXPECT_EQ(Folder::FilePath("orbiskop01.gif"), c.expected) << c.folder;
    }
    // The name comes in as Windows-1252, where E4 is ä, while the folder's bytes are kept as
    // given. The literal is split because a hex escape would otherwise swallow the following c.
    Folder::Path = "Bilder";
    EXPECT_EQ(Folder::FilePath("Fl\xE4" "che.gif"), "Bilder/Fläche.gif") << "the name goes to UTF-8";
    // Path is shared by the whole process, so a folder left set would reach later tests.
    Folder::SetDefaults();
}

TEST(FolderPaths, AbsoluteAndClean)
{
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    const std::string here = buffer;
    const std::string parent = std::filesystem::path(here).parent_path().string();
    EXPECT_EQ(Folder::AbsolutePath("/a/b/../c//d/./e.gif"), "/a/c/d/e.gif");
    EXPECT_EQ(Folder::AbsolutePath("/../x"), "/x");
    EXPECT_EQ(Folder::AbsolutePath("/"), "/");
    EXPECT_EQ(Folder::AbsolutePath("b.gif"), here == "/" ? "/b.gif" : here + "/b.gif");
    // With the root as parent, joining would give "//b.gif", hence the empty prefix.
    EXPECT_EQ(Folder::AbsolutePath("../b.gif"), (parent == "/" ? "" : parent) + "/b.gif");
}

TEST(FolderPaths, TheFolderIsMadeWithItsParentsOrTheSystemsReasonIsGiven)
{
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char folder[] = "/tmp/orbiskop-folder-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string base = folder;
    Folder::Path = base + "/Bilder/Klasse 7b";
    Folder::MakeFor("orbiskop01.gif");
    EXPECT_TRUE(std::filesystem::is_directory(Folder::Path));

    // A plain file as a path component stops directory creation even for root, which permissions
    // would not.
    std::FILE* file = std::fopen((base + "/Datei").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    Folder::Path = base + "/Datei/Bilder";
    try {
        Folder::MakeFor("orbiskop01.gif");
        ADD_FAILURE() << "a file in the way makes no folder";
    } catch (const RunTime::EInOutError& error) {
        // The message must name the snapshot's full path, not just the folder.
        EXPECT_NE(std::string(error.what()).find(base + "/Datei/Bilder/orbiskop01.gif"), std::string::npos)
            << error.what();
    }
    Folder::SetDefaults();
    std::filesystem::remove_all(base);
}

} // namespace
