// The rasteriser's exact arithmetic at the ends of its ranges, where the products of two
// coordinates no longer fit 64 bits: worked values that hold on every target, and, where the
// compiler has a 128-bit type, random values against it.
#include "platform/ExactMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <random>

using namespace Platform::ExactMath;

namespace {

constexpr std::int64_t Max = 4294967295;  // the largest difference of two int coordinates

struct RatioCase {
    const char* name;
    std::int64_t a, b, c, expected;
};

// round(t d / n), halves upwards; expected values worked with Python's integers.
const RatioCase RoundedCases[] = {
    {"a half rounds up", 3, 1, 6, 1},
    {"minus a half rounds up", 3, -1, 6, 0},
    {"minus a half, small", 1, -1, 2, 0},
    {"the whole line", Max, Max, Max, Max},
    {"the whole line backwards", Max, -Max, Max, -Max},
    {"product of 64 bits", Max - 1, Max - 2, Max, 4294967292},
    {"product of 64 bits, negative", Max - 1, -(Max - 2), Max, -4294967292},
    {"halfway along", 2147483647, 12345, Max, 6172},
};

// ceil(n (2k - 1) / (2 m)).
const RatioCase CeilCases[] = {
    {"last row of the longest line", Max, Max, Max, Max},
    {"first row", Max, 1, Max, 1},
    {"one row, longest run", Max, 1, 1, 2147483648},
    {"steep", Max, Max - 1, Max - 1, Max},
    {"small", 5, 1, 2, 2},
    {"product past 64 bits", Max, 3, 7, 1533916892},
};

TEST(ExactMath, WorkedValuesAtTheEndsOfTheRange)
{
    for (const RatioCase& c : RoundedCases)
        EXPECT_EQ(RoundedRatio(c.a, c.b, c.c), c.expected) << c.name;
    for (const RatioCase& c : CeilCases)
        EXPECT_EQ(CeilOddRatio(c.a, c.b, c.c), c.expected) << c.name;
    const Unsigned128 all = Multiply(UINT64_MAX, UINT64_MAX);
    EXPECT_EQ(all.High, 0xFFFFFFFFFFFFFFFEu);
    EXPECT_EQ(all.Low, 1u);
    EXPECT_TRUE(Multiply(1u << 31, 1u << 31) == Multiply(1, std::uint64_t{1} << 62));
    EXPECT_TRUE(Multiply(1u << 31, 1u << 31) < Multiply(1, (std::uint64_t{1} << 62) + 1));
    EXPECT_TRUE(Multiply(std::uint64_t{1} << 40, std::uint64_t{1} << 40) > Multiply(UINT64_MAX, 1));
}

#ifdef __SIZEOF_INT128__
TEST(ExactMath, AgreesWithAWideTypeOnRandomValues)
{
    using Wide = __int128;
    std::mt19937_64 random(20261224);
    auto floorDiv = [](Wide a, Wide b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); };
    for (int i = 0; i < 200000; ++i) {
        // Mostly near the top of the range, where the products overflow 64 bits.
        const std::int64_t n = (1 + static_cast<std::int64_t>(random() % Max)) | (i % 2 ? 0 : 0xF0000000);
        const std::int64_t t = static_cast<std::int64_t>(random() % (n + 1));
        const std::int64_t d = static_cast<std::int64_t>(random() % (n + 1)) * (random() % 2 ? 1 : -1);
        ASSERT_EQ(RoundedRatio(t, d, n), static_cast<std::int64_t>(floorDiv(2 * Wide{t} * d + n, 2 * Wide{n})))
            << t << " " << d << " " << n;
        const std::int64_t m = 1 + static_cast<std::int64_t>(random() % n);
        const std::int64_t k = 1 + static_cast<std::int64_t>(random() % m);
        ASSERT_EQ(CeilOddRatio(n, k, m), static_cast<std::int64_t>(-floorDiv(-(Wide{n} * (2 * k - 1)), 2 * Wide{m})))
            << n << " " << k << " " << m;
        const std::uint64_t a = random(), b = random() >> (i % 64);
        const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
        const Unsigned128 ours = Multiply(a, b);
        ASSERT_EQ(ours.High, static_cast<std::uint64_t>(product >> 64));
        ASSERT_EQ(ours.Low, static_cast<std::uint64_t>(product));
    }
}
#endif

// Division towards minus infinity for every sign, in both widths the rasteriser and the
// window use: the coordinate's pixel on a grid of b, against floor of the exact quotient.
TEST(ExactMath, FloorDivRoundsDownForEverySign)
{
    for (int b : {1, 2, 3, 8})
        for (int a = -25; a <= 25; ++a) {
            const int expected = (a >= 0 ? a : a - (b - 1)) / b;
            EXPECT_EQ(FloorDiv(a, b), expected) << a << " / " << b;
            const std::int64_t wide = std::int64_t{a} * (std::int64_t{1} << 40);
            EXPECT_EQ(FloorDiv(wide, std::int64_t{b}),
                      static_cast<std::int64_t>(std::floor(static_cast<long double>(wide) / b)))
                << a << " * 2^40 / " << b;
        }
    EXPECT_EQ(FloorDiv(-1, 3), -1);
    EXPECT_EQ(FloorDiv(-3, 3), -1);
    EXPECT_EQ(FloorDiv(-4, 3), -2);
    EXPECT_EQ(FloorDiv(INT32_MIN, 2), INT32_MIN / 2);
}

} // namespace
