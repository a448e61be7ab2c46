// Memory's pages put under it at once, rather than one by one as the first writes come: a
// fresh 8 MB picture is a few thousand pages of 4 KB, or four huge pages of 2 MB where the
// system offers them (Linux's transparent huge pages).
#pragma once

#include <cstddef>

namespace Pages {

constexpr std::size_t HugePageBytes = std::size_t{2} << 20;

#ifdef __linux__
// Puts every huge page of fresh memory, advised for huge pages, under it now, one byte each set
// to 0 (fresh memory holds nothing yet). bytes is aligned to HugePageBytes and pages long.
void TouchFreshHugePages(unsigned char* bytes, std::size_t pages);
#endif

// For a block made elsewhere (a library's image, say): puts all its pages under it now, its
// contents kept. Does nothing where the system cannot (Linux older than 5.14, other systems).
void PutUnder(unsigned char* bytes, std::size_t size);

} // namespace Pages
