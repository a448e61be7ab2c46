// Finding where a run of one pixel value ends, eight pixels at a time. The eight pixels are
// loaded as one 64-bit word; which bit of the word holds the first pixel in memory depends on
// the machine's byte order, so the order is a parameter: the build machine's own by default,
// and the other one in the tests, where a swapped load shows the word as that machine sees it.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace GIF {

constexpr std::uint64_t SwapBytes(std::uint64_t word)
{
    std::uint64_t swapped = 0;
    for (int i = 0; i < 8; ++i, word >>= 8)
        swapped = swapped << 8 | (word & 0xFF);
    return swapped;
}

// The eight bytes at p as a machine of byte order Order loads them.
template <std::endian Order>
inline std::uint64_t LoadWord(const std::uint8_t* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if constexpr (Order != std::endian::native)
        word = SwapBytes(word);
    return word;
}

// The index, in memory order, of the first of eight bytes that differ where the bits of
// differ (not zero) are set, for a word loaded in byte order Order.
template <std::endian Order>
constexpr int FirstDifferingByte(std::uint64_t differ)
{
    static_assert(Order == std::endian::little || Order == std::endian::big);
    if constexpr (Order == std::endian::little)
        return std::countr_zero(differ) / 8;
    else
        return std::countl_zero(differ) / 8;
}

// The end of the run of pixel that starts at row[from]: the first index i >= from with
// i == n or row[i] != pixel.
template <std::endian Order = std::endian::native>
inline int RunEnd(const std::uint8_t* row, int from, int n, std::uint8_t pixel)
{
    const std::uint64_t pattern = 0x0101010101010101ull * pixel;
    int i = from;
    while (i + 8 <= n) {
        const std::uint64_t differ = LoadWord<Order>(row + i) ^ pattern;
        if (differ != 0)
            return i + FirstDifferingByte<Order>(differ);
        i += 8;
    }
    while (i < n && row[i] == pixel)
        ++i;
    return i;
}

} // namespace GIF
