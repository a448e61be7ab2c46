// Putting the pages under a block made elsewhere: its contents stay, at any alignment and size,
// and where the kernel can put pages under memory ahead of the first write (Linux 5.14 and
// later, natively) every page of the block is there afterwards.
#include "platform/Pages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

#ifdef __linux__
// An anonymous mapping of this many bytes, each byte set from its offset; unmapped at the end.
struct TMapping {
    std::size_t Size;
    unsigned char* Bytes;
    explicit TMapping(std::size_t size) : Size(size)
    {
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        Bytes = p == MAP_FAILED ? nullptr : static_cast<unsigned char*>(p);
    }
    ~TMapping()
    {
        if (Bytes)
            munmap(Bytes, Size);
    }
    // Pages of [from, from + size) not in memory.
    std::size_t Missing(std::size_t from, std::size_t size) const
    {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const std::size_t first = from / page * page;
        std::vector<unsigned char> in((from + size - first + page - 1) / page);
        if (mincore(Bytes + first, from + size - first, in.data()) != 0)
            return in.size();
        std::size_t missing = 0;
        for (unsigned char resident : in)
            missing += (resident & 1) == 0;
        return missing;
    }
};

// Whether the kernel puts pages under memory when asked (a user-mode emulator may ignore the
// request).
bool KernelPopulates()
{
#ifdef MADV_POPULATE_WRITE
    TMapping probe(1 << 16);
    return probe.Bytes && madvise(probe.Bytes, probe.Size, MADV_POPULATE_WRITE) == 0 && probe.Missing(0, probe.Size) == 0;
#else
    return false;
#endif
}
#endif

TEST(Pages, PutUnderKeepsTheContentsAndBringsEveryPage)
{
#ifdef __linux__
    const bool populates = KernelPopulates();
    struct Case {
        std::size_t Offset, Size;
    };
    // Blocks smaller than a huge page, one unaligned at both ends, and a window's backing
    // image as a library lays it out (16 bytes into its mapping, 1920 x 1080 x 4 bytes).
    const Case cases[] = {{0, 1}, {100, 4000}, {4096, Pages::HugePageBytes - 1},
                          {16, 1920 * 1080 * 4}, {Pages::HugePageBytes - 8, Pages::HugePageBytes + 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.Offset << ", " << c.Size << " bytes");
        TMapping mapping(c.Offset + c.Size + 3 * Pages::HugePageBytes);
        ASSERT_NE(mapping.Bytes, nullptr);
        // Written only here and there, as a library's first lines might be: most pages absent.
        for (std::size_t i = 0; i < mapping.Size; i += 3 * 4096 + 5)
            mapping.Bytes[i] = static_cast<unsigned char>(i % 251 + 1);
        Pages::PutUnder(mapping.Bytes + c.Offset, c.Size);
        // Counted before the contents are read: a read brings a page in too.
        if (populates) {
            EXPECT_EQ(mapping.Missing(c.Offset, c.Size), 0u);
        }
        std::size_t changed = 0;
        for (std::size_t i = 0; i < mapping.Size; ++i)
            changed += mapping.Bytes[i] != (i % (3 * 4096 + 5) == 0 ? static_cast<unsigned char>(i % 251 + 1) : 0);
        EXPECT_EQ(changed, 0u);
    }
#else
    GTEST_SKIP() << "pages are put under memory only on Linux";
#endif
}

TEST(Pages, PutUnderNothingOrTheTopOfTheAddressSpaceDoesNothing)
{
    unsigned char byte = 7;
    Pages::PutUnder(&byte, 0);
    Pages::PutUnder(reinterpret_cast<unsigned char*>(UINTPTR_MAX - 100), 4096);
    EXPECT_EQ(byte, 7);
}

} // namespace
