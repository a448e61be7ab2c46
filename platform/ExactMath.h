// Exact integer arithmetic for the rasteriser, in 64-bit words on every target (32-bit ones
// included): the products of two pixel coordinates take up to 80 bits, so they are either
// split into parts that fit or formed as a pair of words.
#pragma once

#include <compare>
#include <cstdint>

namespace Platform::ExactMath {

// An unsigned 128-bit value as two words, ordered as the number it stands for.
struct Unsigned128 {
    std::uint64_t High = 0, Low = 0;
    friend constexpr auto operator<=>(const Unsigned128&, const Unsigned128&) = default;
};

// a * b, exactly.
constexpr Unsigned128 Multiply(std::uint64_t a, std::uint64_t b)
{
    constexpr std::uint64_t half = 0xFFFFFFFFu;
    const std::uint64_t aLow = a & half, aHigh = a >> 32, bLow = b & half, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow;
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & half) + (highLow & half);
    return {aHigh * bHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & half)};
}

// round(t d / n) with halves rounded upwards, for 0 <= t <= n < 2^32 and |d| <= n.
// With t |d| = q n + r (which fits 64 bits): t d / n + 1/2 is q + r/n + 1/2 for d >= 0 and
// -q - r/n + 1/2 for d < 0, whose floors need only r against n/2.
constexpr std::int64_t RoundedRatio(std::int64_t t, std::int64_t d, std::int64_t n)
{
    const std::uint64_t product = static_cast<std::uint64_t>(t) * static_cast<std::uint64_t>(d < 0 ? -d : d);
    const std::uint64_t un = static_cast<std::uint64_t>(n);
    const auto q = static_cast<std::int64_t>(product / un);
    const std::uint64_t r = product % un;
    return d >= 0 ? q + (2 * r >= un ? 1 : 0) : -q - (2 * r > un ? 1 : 0);
}

// ceil(n (2k - 1) / (2 m)) for 0 < k <= m <= n < 2^32. With n k = q m + r (which fits 64
// bits) it is q + ceil((2r - n) / (2m)), and 2r - n fits as well.
constexpr std::int64_t CeilOddRatio(std::int64_t n, std::int64_t k, std::int64_t m)
{
    const std::uint64_t product = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(k);
    const std::uint64_t um = static_cast<std::uint64_t>(m);
    const auto q = static_cast<std::int64_t>(product / um);
    const std::int64_t s = 2 * static_cast<std::int64_t>(product % um) - n, den = 2 * m;
    return q + s / den + (s % den > 0 ? 1 : 0);
}

// a / b rounded towards minus infinity, for b > 0 (the pixel of a finer grid's coordinate);
// C++'s own division rounds towards zero.
template <typename Int>
constexpr Int FloorDiv(Int a, Int b)
{
    return a / b - (a % b < 0 ? 1 : 0);
}

} // namespace Platform::ExactMath
