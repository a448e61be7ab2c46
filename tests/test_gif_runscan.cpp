// The run search of the LZW encoder in both byte orders: the build machine's own, and the
// other one as that machine loads the same bytes, so that a big-endian build is tested here.
#include "gif/GifRunScan.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

namespace {

int PlainRunEnd(const std::vector<std::uint8_t>& row, int from)
{
    int i = from;
    while (i < static_cast<int>(row.size()) && row[i] == row[from])
        ++i;
    return i;
}

template <std::endian Order>
void ExpectRunEndsOfRandomRows()
{
    std::mt19937 random(Order == std::endian::little ? 1 : 2);
    for (int trial = 0; trial < 2000; ++trial) {
        // Runs of every length up to 20, so that a run ends at each byte of a word.
        std::vector<std::uint8_t> row;
        while (row.size() < 200)
            row.insert(row.end(), 1 + random() % 20, static_cast<std::uint8_t>(random() % 3));
        for (int from = 0; from < static_cast<int>(row.size()); ++from)
            ASSERT_EQ(GIF::RunEnd<Order>(row.data(), from, static_cast<int>(row.size()), row[from]),
                      PlainRunEnd(row, from))
                << "trial " << trial << ", from " << from;
    }
}

TEST(GifRunScan, FindsTheEndOfEveryRunInEitherByteOrder)
{
    ExpectRunEndsOfRandomRows<std::endian::little>();
    ExpectRunEndsOfRandomRows<std::endian::big>();
}

TEST(GifRunScan, LoadsWordsAsEachByteOrderDoes)
{
    const std::uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(GIF::LoadWord<std::endian::little>(bytes), 0x0807060504030201u);
    EXPECT_EQ(GIF::LoadWord<std::endian::big>(bytes), 0x0102030405060708u);
    EXPECT_EQ(GIF::FirstDifferingByte<std::endian::little>(0x0000000000FF0000u), 2);
    EXPECT_EQ(GIF::FirstDifferingByte<std::endian::big>(0x0000000000FF0000u), 5);
}

} // namespace
