// Pages put under memory at once, in a thread or a few.
#include "platform/Pages.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace Pages {

#ifdef __linux__
namespace {

// Touches each page once, in order, in this thread, as long as a page comes at once: memory
// given back a moment ago (by this program's previous image, say) is taken again fastest on
// the processor that gave it back. Where guest memory is backed by its host only when first
// used (a virtual machine that hands free memory back), a page can instead take some
// milliseconds, and the host serves threads side by side: once one page is that slow the
// remaining pages are shared among a few threads (a thread that cannot be started leaves its
// pages to this one). An 8 MB image, the start's canvas or the window's copy of it, took up to
// 30 ms so, page after page.
template <typename TTouch>
void TouchPages(std::size_t pages, const TTouch& touchPage)
{
    constexpr auto SlowPage = std::chrono::milliseconds(1);
    constexpr std::size_t MaxThreads = 4;
    const auto touch = [&touchPage](std::size_t first, std::size_t end) {
        for (std::size_t page = first; page < end; ++page)
            touchPage(page);
    };
    std::size_t next = 0;
    while (next < pages) {
        const auto start = std::chrono::steady_clock::now();
        touch(next, next + 1);
        ++next;
        if (std::chrono::steady_clock::now() - start > SlowPage)
            break;
    }
    const std::size_t rest = pages - next, parts = std::min(rest, MaxThreads);
    const auto partStart = [next, rest, parts](std::size_t part) { return next + rest * part / parts; };
    std::vector<std::thread> helpers;
    std::size_t started = 1;
    try {
        helpers.reserve(parts > 0 ? parts - 1 : 0);
        for (; started < parts; ++started)
            helpers.emplace_back(touch, partStart(started), partStart(started + 1));
    } catch (...) {
    }
    if (parts > 0)
        touch(partStart(0), partStart(1));
    for (std::size_t part = started; part < parts; ++part)
        touch(partStart(part), partStart(part + 1));
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace

void TouchFreshHugePages(unsigned char* bytes, std::size_t pages)
{
    TouchPages(pages, [bytes](std::size_t page) { static_cast<volatile unsigned char*>(bytes)[page * HugePageBytes] = 0; });
}
#endif

void PutUnder(unsigned char* bytes, std::size_t size)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t SmallPage = 4096;
    const auto address = reinterpret_cast<std::uintptr_t>(bytes);
    if (size == 0 || size > UINTPTR_MAX - SmallPage || address > UINTPTR_MAX - SmallPage - size)
        return;
    // The kernel puts the pages under it a huge page's worth at a time; the contents stay as
    // they are. Huge pages are not asked for: under a window's backing image they made the
    // running program cost 4 to 7 % more at 3840 x 2160 (perhaps as rows 15 KB apart on
    // contiguous memory share fewer cache sets).
    const std::uintptr_t start = address / SmallPage * SmallPage;
    const std::uintptr_t stop = (address + size + SmallPage - 1) / SmallPage * SmallPage;
    const std::size_t chunks = (stop - start + HugePageBytes - 1) / HugePageBytes;
    TouchPages(chunks, [start, stop](std::size_t chunk) {
        const std::uintptr_t from = start + chunk * HugePageBytes;
        madvise(reinterpret_cast<void*>(from), std::min<std::uintptr_t>(HugePageBytes, stop - from), MADV_POPULATE_WRITE);
    });
#else
    (void)bytes;
    (void)size;
#endif
}

} // namespace Pages
