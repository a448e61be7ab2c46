// Memory on huge pages where the system offers them (Linux's transparent huge pages): a
// picture's rows lie a few kilobytes apart, so a line drawn across it touches a page of 4 KB
// per row, and finding the pages costs more than drawing; a 2 MB page holds hundreds of rows.
#pragma once

#include <cstddef>

namespace HugePages {

constexpr std::size_t PageBytes = std::size_t{2} << 20;

// Puts every huge page of fresh memory under it now, one byte each set to 0 (fresh memory
// holds nothing yet). bytes is aligned to PageBytes and pages long.
void TouchFresh(unsigned char* bytes, std::size_t pages);

// For a block made elsewhere (a library's image, say) and not yet written: asks for huge
// pages for the whole ones inside it, and puts all its pages under it now, its contents kept.
// Does nothing where the system has neither.
void Take(unsigned char* bytes, std::size_t size);

} // namespace HugePages
