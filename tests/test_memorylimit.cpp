// The memory the process may still take, read from a small fake /proc and cgroup file system:
// a limit of the own group or of a group above it, the page cache it can give back, both
// cgroup versions, mounts inside a namespace; and what a picture or an animation needs.
#include "platform/MemoryLimit.h"
#include "program/Headless.h"

#include <gtest/gtest.h>

#include "TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using MemoryLimit::Unlimited;

// The ull suffix keeps the products below in 64 bits: 4096 * MiB is 2^32, which a 32-bit type
// could not hold.
constexpr std::uint64_t MiB = 1ull << 20;

// A fake root: path (absolute, as the kernel shows it) to contents.
std::string MakeRoot(const TestSupport::TTemporaryFolder& dir, const std::map<std::string, std::string>& files)
{
    // The files are written below the test's temporary folder, which the caller must keep alive
    // for as long as it reads from the returned root.
    const std::string root = dir.Path;
    for (const auto& [path, contents] : files) {
        // The two strings are joined before they become a path. The path operator / would drop the
        // root, because its right side is absolute here, and the test would write into the real
        // /proc and /sys.
        const std::filesystem::path full = root + path;
        // Several files of one case share a folder; a folder that exists already is no error here.
        std::filesystem::create_directories(full.parent_path());
        std::ofstream file(full, std::ios::binary);
        // ASSERT_TRUE would not compile in a function that returns a value, so a file that cannot
        // be opened is reported here and the loop goes on.
        EXPECT_TRUE(file.good()) << path;
        // The stream is closed at the end of each pass, so the contents are on disk before the
        // root is handed back.
        file << contents;
    }
    return root;
}

// Gives a number as the kernel writes it into a control group file: decimal digits and a line end,
// so that the reader under test has to cope with the line end.
std::string Bytes(std::uint64_t n)
{
    return std::to_string(n) + "\n";
}

// In each line the fourth field is the part of the file system that is mounted, the fifth is the
// mount point, and the type follows the lone dash. With the root / mounted at /sys/fs/cgroup, the
// group /a is the folder /sys/fs/cgroup/a. The proc line comes first so that the reader has to
// choose by type.
const std::string MountInfo2 =
    "25 1 0:23 / /proc rw,nosuid - proc proc rw\n"
    "30 25 0:26 / /sys/fs/cgroup rw,nosuid,nodev,noexec,relatime shared:4 - cgroup2 cgroup2 rw,nsdelegate\n";

// One fake machine: the keys of files are absolute paths as the process would see them, and left
// is the expected answer in bytes, or Unlimited where no limit applies.
struct GroupCase {
    const char* name;
    std::map<std::string, std::string> files;
    std::uint64_t left;
};

// What is left is the limit less the usage, where inactive page cache does not count as used, and
// never less than 0. With the limit on user.slice that is 2048 - (1500 - 500) = 1048 MiB, although
// the group below says max; in the v1 container it is 512 - (300 - 88) = 300 MiB. The cache is
// called inactive_file in v2 and total_inactive_file in v1. The pids mount holds a 1 MiB limit
// that would win if the reader did not keep to the memory controller.
const std::vector<GroupCase> GroupCases = {
    {"no control groups at all", {}, Unlimited},
    {"v2: the own group's limit, less what it uses",
     {{"/proc/self/cgroup", "0::/user.slice/session-3.scope\n"},
      {"/proc/self/mountinfo", MountInfo2},
      {"/sys/fs/cgroup/user.slice/session-3.scope/memory.max", Bytes(4096 * MiB)},
      {"/sys/fs/cgroup/user.slice/session-3.scope/memory.current", Bytes(1000 * MiB)}},
     3096 * MiB},
    {"v2: a limit above the own group counts, page cache it can drop is not used",
     {{"/proc/self/cgroup", "0::/user.slice/session-3.scope\n"},
      {"/proc/self/mountinfo", MountInfo2},
      {"/sys/fs/cgroup/user.slice/memory.max", Bytes(2048 * MiB)},
      {"/sys/fs/cgroup/user.slice/memory.current", Bytes(1500 * MiB)},
      {"/sys/fs/cgroup/user.slice/memory.stat", "anon 900000\nfile 600\ninactive_file " + std::to_string(500 * MiB) + "\n"},
      {"/sys/fs/cgroup/user.slice/session-3.scope/memory.max", "max\n"},
      {"/sys/fs/cgroup/user.slice/session-3.scope/memory.current", Bytes(100 * MiB)}},
     1048 * MiB},
    {"v2: no limit anywhere",
     {{"/proc/self/cgroup", "0::/a\n"},
      {"/proc/self/mountinfo", MountInfo2},
      {"/sys/fs/cgroup/a/memory.max", "max\n"},
      {"/sys/fs/cgroup/a/memory.current", Bytes(100 * MiB)}},
     Unlimited},
    {"v2: a group that uses more than its limit leaves nothing",
     {{"/proc/self/cgroup", "0::/a\n"},
      {"/proc/self/mountinfo", MountInfo2},
      {"/sys/fs/cgroup/a/memory.max", Bytes(100 * MiB)},
      {"/sys/fs/cgroup/a/memory.current", Bytes(120 * MiB)}},
     0},
    {"v1 in a container: the group is the root of what is mounted",
     {{"/proc/self/cgroup", "12:pids:/docker/abc\n4:memory:/docker/abc\n0::/\n"},
      {"/proc/self/mountinfo",
       "40 36 0:36 /docker/abc /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n"
       "41 36 0:37 /docker/abc /sys/fs/cgroup/pids rw,relatime - cgroup cgroup rw,pids\n"},
      {"/sys/fs/cgroup/memory/memory.limit_in_bytes", Bytes(512 * MiB)},
      {"/sys/fs/cgroup/memory/memory.usage_in_bytes", Bytes(300 * MiB)},
      {"/sys/fs/cgroup/memory/memory.stat", "cache 1\ntotal_inactive_file " + std::to_string(88 * MiB) + "\n"},
      {"/sys/fs/cgroup/pids/memory.limit_in_bytes", Bytes(1 * MiB)},
      {"/sys/fs/cgroup/pids/memory.usage_in_bytes", Bytes(0)}},
     300 * MiB},
    {"v1 unlimited is a huge number, v2 beside it without a memory controller",
     {{"/proc/self/cgroup", "4:cpu,memory:/x\n0::/\n"},
      {"/proc/self/mountinfo",
       "40 36 0:36 / /sys/fs/cgroup/cpu,memory rw - cgroup cgroup rw,cpu,memory\n"
       "46 36 0:42 / /sys/fs/cgroup/unified rw - cgroup2 cgroup2 rw\n"},
      {"/sys/fs/cgroup/cpu,memory/x/memory.limit_in_bytes", "9223372036854771712\n"},
      {"/sys/fs/cgroup/cpu,memory/x/memory.usage_in_bytes", Bytes(10 * MiB)}},
     9223372036854771712ull - 10 * MiB},
    {"a mount point with a blank, as mountinfo escapes it",
     {{"/proc/self/cgroup", "0::/g\n"},
      {"/proc/self/mountinfo", "30 25 0:26 / /mnt/cg\\040two rw - cgroup2 cgroup2 rw\n"},
      {"/mnt/cg two/g/memory.max", Bytes(64 * MiB)},
      {"/mnt/cg two/g/memory.current", Bytes(4 * MiB)}},
     60 * MiB},
    {"a group outside the mounted part is read at the mount point",
     {{"/proc/self/cgroup", "0::/../other\n"},
      {"/proc/self/mountinfo", "30 25 0:26 /mine /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"},
      {"/sys/fs/cgroup/memory.max", Bytes(32 * MiB)},
      {"/sys/fs/cgroup/memory.current", Bytes(2 * MiB)}},
     30 * MiB},
};

// Every row gets a folder of its own, since a limit left behind by the row before would change the
// answer.
TEST(MemoryLimit, ControlGroupLeft)
{
    for (const GroupCase& c : GroupCases) {
        SCOPED_TRACE(c.name);
        TestSupport::TTemporaryFolder dir;
        // A fatal check leaves the whole test, so without a folder the remaining rows are not
        // tried either.
        ASSERT_TRUE(dir.Valid());
        EXPECT_EQ(MemoryLimit::ControlGroupLeft(MakeRoot(dir, c.files)), c.left);
    }
}

// The kernel gives the value in kB, meaning 1024 bytes, so the result is the number times 1024.
// MemTotal and MemFree stand before the wanted line and must be passed over.
TEST(MemoryLimit, MemAvailable)
{
    EXPECT_EQ(MemoryLimit::MemAvailable("MemTotal:       24678064 kB\nMemFree:        19979060 kB\n"
                                        "MemAvailable:   20879804 kB\nBuffers: 1 kB\n"),
              20879804ull * 1024);
    // Without a MemAvailable line the answer is Unlimited; MemFree does not stand in for it.
    EXPECT_EQ(MemoryLimit::MemAvailable("MemTotal: 100 kB\nMemFree: 50 kB\n"), Unlimited);
    EXPECT_EQ(MemoryLimit::MemAvailable(""), Unlimited);
    // The number has more digits than 64 bits can hold. It must count as no bound, not wrap round
    // to some small value that would refuse everything.
    EXPECT_EQ(MemoryLimit::MemAvailable("MemAvailable: 99999999999999999999999 kB\n"), Unlimited);
}

// 1048576 kB are 1024 MiB, so the group's 300 MiB is the tighter of the two bounds that the fake
// root sets.
TEST(MemoryLimit, TheLeastBoundCounts)
{
    TestSupport::TTemporaryFolder dir;
    ASSERT_TRUE(dir.Valid());
    const std::string root = MakeRoot(
        dir, {{"/proc/meminfo", "MemAvailable: 1048576 kB\n"},
              {"/proc/self/cgroup", "0::/g\n"},
              {"/proc/self/mountinfo", MountInfo2},
              {"/sys/fs/cgroup/g/memory.max", Bytes(300 * MiB)},
              {"/sys/fs/cgroup/g/memory.current", Bytes(0)}});
    const MemoryLimit::TBounds bounds = MemoryLimit::Bounds(root);
    EXPECT_EQ(bounds.Available, 1024 * MiB);
    EXPECT_EQ(bounds.ControlGroup, 300 * MiB);
    // The fake files say nothing about the address space, so that bound is taken from the result
    // itself and the expectation allows for it being the smallest.
    EXPECT_EQ(MemoryLimit::Least(bounds), std::min(300 * MiB, bounds.AddressSpace));
    // Unlimited must lose against any real bound, here one that stands last.
    EXPECT_EQ(MemoryLimit::Least({Unlimited, Unlimited, 5}), 5u);
}

TEST(HeadlessMemory, PicturesAndAnimationsAgainstWhatIsLeft)
{
    Options::TOptions picture;
    picture.Mode = Options::TMode::Picture;
    picture.Width = 65535;
    picture.Height = 65535;
    Options::TOptions animation = picture;
    animation.Mode = Options::TMode::Animation;
    // 4ull stands first because the product is worked out from left to right: 65535 * 65535 alone
    // is 4294836225, too much for a 32-bit int. The whole is 17179344900 bytes, four for each
    // pixel.
    const std::uint64_t canvas = 4ull * 65535 * 65535;  // 16 GiB
    EXPECT_EQ(Headless::MemoryNeeded(picture), canvas + Headless::MemoryBesidesPictures);
    // An animation needs a second canvas of the same size, while the fixed share is counted once.
    EXPECT_EQ(Headless::MemoryNeeded(animation), 2 * canvas + Headless::MemoryBesidesPictures);
    // Under a 4 GB limit the largest picture is refused, not killed.
    EXPECT_FALSE(Headless::FitsIntoMemory(picture, 4096 * MiB));
    EXPECT_TRUE(Headless::FitsIntoMemory(picture, Headless::MemoryNeeded(picture)));
    // The bound is inclusive: exactly the needed amount fits, one byte less does not.
    EXPECT_FALSE(Headless::FitsIntoMemory(picture, Headless::MemoryNeeded(picture) - 1));
    // The frames go out to the file as they are made: steps do not count.
    Options::TOptions longer = animation;
    // The greatest number of steps with every one of them written is the longest animation there
    // is, and it must need no more than the default one.
    longer.Steps = 1000000;
    longer.Every = 1;
    EXPECT_EQ(Headless::MemoryNeeded(longer), Headless::MemoryNeeded(animation));
    EXPECT_EQ(Headless::MemoryMessage(picture),
              "Für ein Bild von 65535 × 65535 Bildpunkten reicht der Speicher nicht.");
}

} // namespace
