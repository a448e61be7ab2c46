// The mapping from world coordinates to pixels: scales, rounding ties to even, saturation at
// 2147483647, the state before any setter, a later SetViewport, and the zero-sized window.
#include "graphics/WorldCoordinates.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <limits>

namespace {

using namespace Kern2Graf;

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The viewport, window and scales are globals shared by all tests here, so each test starts by
// resetting them. The tests that expect zeros before a successful SetWorldWindow depend on this.
class WorldMapping : public testing::Test {
protected:
    void SetUp() override { SetWorldDefaults(); }
};

enum class Axis { X, Y };

// The arrays are in the argument order of SetViewport and SetWorldWindow. Screen y grows downwards
// and world y upwards, which is why y1 is the top in one and the bottom in the other.
struct MappingRow {
    const char* name;
    std::array<int, 4> viewport;   // x1, x2, y1 (top), y2 (bottom)
    std::array<double, 4> world;   // x1, x2, y1 (bottom), y2 (top)
    Axis axis;
    double in;
    int expected;
};

// Worked by hand from v = (x - WorldX1) * ScaleX + ViewportX1 and
// v = (WorldY2 - y) * ScaleY + ViewportY1.
constexpr std::array<int, 4> Vp200 = {50, 750, 50, 450};
// 700 pixels over 3.5 units and 400 pixels over 2 units both give 200.
constexpr std::array<double, 4> Ww200 = {-1.75, 1.75, -1.0, 1.0};  // both scales 200
constexpr std::array<int, 4> Vp25 = {0, 10, 0, 10};
constexpr std::array<double, 4> Ww25 = {0.0, 4.0, 0.0, 4.0};       // both scales 2.5
constexpr std::array<int, 4> VpUnit = {0, 1, 0, 1};
// With scale 1 and no offset, the x input is itself the value to be rounded, so ties and limits
// can be written down directly.
constexpr std::array<double, 4> WwUnit = {0.0, 1.0, 0.0, 1.0};     // v = x, v = 1 - y

// The size must match the number of rows: a surplus element would be all zeros, and its zero-sized
// window makes SetWorldWindow raise. The saturating rows share one result for both signs: a value
// of magnitude 2147483647 or more, or NaN, becomes +2147483647, while -2147483646.75 still rounds
// to -2147483647.
const std::array<MappingRow, 27> MappingTable = {{
    {"scale 200: centre x", Vp200, Ww200, Axis::X, 0.0, 400},
    {"scale 200: right edge", Vp200, Ww200, Axis::X, 1.75, 750},
    {"scale 200: left edge", Vp200, Ww200, Axis::X, -1.75, 50},
    {"scale 200: centre y", Vp200, Ww200, Axis::Y, 0.0, 250},
    {"scale 200: top edge", Vp200, Ww200, Axis::Y, 1.0, 50},
    {"scale 200: bottom edge", Vp200, Ww200, Axis::Y, -1.0, 450},
    {"scale 200: no clipping outside the window", Vp200, Ww200, Axis::X, 3.0, 1000},
    {"scale 2.5: x tie 2.5 goes to even 2", Vp25, Ww25, Axis::X, 1.0, 2},
    {"scale 2.5: x tie 7.5 goes to even 8", Vp25, Ww25, Axis::X, 3.0, 8},
    {"scale 2.5: y tie 2.5 goes to even 2", Vp25, Ww25, Axis::Y, 3.0, 2},
    {"scale 2.5: y 7.5 goes to even 8", Vp25, Ww25, Axis::Y, 1.0, 8},
    {"negative tie -2.5 goes to even -2", VpUnit, WwUnit, Axis::X, -2.5, -2},
    {"negative tie -3.5 goes to even -4", VpUnit, WwUnit, Axis::X, -3.5, -4},
    {"below a tie rounds down", VpUnit, WwUnit, Axis::X, 2.4999999999999996, 2},
    {"million million saturates", Vp200, Ww200, Axis::X, 1e12, 2147483647},
    {"minus million million saturates positive", Vp200, Ww200, Axis::X, -1e12, 2147483647},
    {"y: far below saturates", Vp200, Ww200, Axis::Y, -1e12, 2147483647},
    {"y: far above saturates positive", Vp200, Ww200, Axis::Y, 1e12, 2147483647},
    {"exactly 2147483647.0 saturates", VpUnit, WwUnit, Axis::X, 2147483647.0, 2147483647},
    {"exactly -2147483647.0 saturates positive", VpUnit, WwUnit, Axis::X, -2147483647.0, 2147483647},
    {"just below 2147483647.0 rounds up to it", VpUnit, WwUnit, Axis::X, 2147483646.75, 2147483647},
    {"just below 2147483647.0, tie to even", VpUnit, WwUnit, Axis::X, 2147483646.5, 2147483646},
    {"just above -2147483647.0 rounds as usual", VpUnit, WwUnit, Axis::X, -2147483646.75, -2147483647},
    {"infinity saturates", VpUnit, WwUnit, Axis::X, Inf, 2147483647},
    {"minus infinity saturates positive", VpUnit, WwUnit, Axis::X, -Inf, 2147483647},
    {"not a number saturates", VpUnit, WwUnit, Axis::X, NaN, 2147483647},
    {"y: not a number saturates", VpUnit, WwUnit, Axis::Y, NaN, 2147483647},
}};

TEST_F(WorldMapping, TableOfMappedPoints)
{
    for (const MappingRow& row : MappingTable) {
        SCOPED_TRACE(row.name);
        // The viewport goes first because SetWorldWindow computes the scales from the viewport in
        // force. In the other order a row would be mapped with the scales of the row before.
        SetViewport(row.viewport[0], row.viewport[1], row.viewport[2], row.viewport[3]);
        SetWorldWindow(row.world[0], row.world[1], row.world[2], row.world[3]);
        const int actual = row.axis == Axis::X ? WorldToScreenX(row.in) : WorldToScreenY(row.in);
        EXPECT_EQ(row.expected, actual) << "world " << row.in;
    }
}

TEST_F(WorldMapping, ScalesArePixelsPerWorldUnit)
{
    SetViewport(50, 750, 50, 450);
    SetWorldWindow(-1.75, 1.75, -1.0, 1.0);
    EXPECT_DOUBLE_EQ(200.0, ScaleX);
    EXPECT_DOUBLE_EQ(200.0, ScaleY);
    // A second pair of settings shows that the scales are computed anew and not kept from the
    // first.
    SetViewport(0, 10, 0, 10);
    SetWorldWindow(0.0, 4.0, 0.0, 4.0);
    EXPECT_DOUBLE_EQ(2.5, ScaleX);
    EXPECT_DOUBLE_EQ(2.5, ScaleY);
}

TEST_F(WorldMapping, ViewportSpanBeyond32BitsIsTakenExactly)
{
    // INT_MAX - INT_MIN is 4294967295, which overflows a 32-bit int, so the span must be taken in
    // a wider type. Top and bottom are swapped to get the same span with a negative sign.
    SetViewport(INT_MIN, INT_MAX, INT_MAX, INT_MIN);
    SetWorldWindow(0.0, 1.0, 0.0, 1.0);
    EXPECT_DOUBLE_EQ(4294967295.0, ScaleX);
    EXPECT_DOUBLE_EQ(-4294967295.0, ScaleY);
    // The scaled distance is 2, so v is -2147483646, just inside the range that is rounded
    // normally. One world unit of 0 lands on -2147483648 and saturates.
    EXPECT_EQ(INT_MIN + 2, WorldToScreenX(2.0 / 4294967295.0));
    EXPECT_EQ(2147483647, WorldToScreenX(0.0));  // v = -2147483648
}

TEST_F(WorldMapping, BeforeAnySetterEveryFinitePointMapsToZero)
{
    // The scales are still 0, so any finite distance gives 0. Infinity and NaN are left out
    // because multiplied by 0 they give NaN, which saturates.
    for (const double v : {0.0, 1.0, -1.0, 123456.789, 1e300, -1e300}) {
        EXPECT_EQ(0, WorldToScreenX(v)) << "world x " << v;
        EXPECT_EQ(0, WorldToScreenY(v)) << "world y " << v;
    }
}

TEST_F(WorldMapping, LaterViewportShiftsButKeepsTheScales)
{
    SetViewport(50, 750, 50, 450);
    SetWorldWindow(-1.75, 1.75, -1.0, 1.0);
    // Only the offsets move: x 0 gives 1.75 * 200 + 60 = 410 and y 0 gives 1 * 200 + 70 = 270.
    // Recomputed scales would be about 554 for x and 1465 for y.
    SetViewport(60, 2000, 70, 3000);
    EXPECT_DOUBLE_EQ(200.0, ScaleX);
    EXPECT_DOUBLE_EQ(200.0, ScaleY);
    EXPECT_EQ(410, WorldToScreenX(0.0));
    EXPECT_EQ(760, WorldToScreenX(1.75));
    EXPECT_EQ(270, WorldToScreenY(0.0));
    EXPECT_EQ(470, WorldToScreenY(-1.0));
}

TEST_F(WorldMapping, ZeroWidthWindowRaisesAfterStoringBoundsAndKeepsBothScales)
{
    SetViewport(50, 750, 50, 450);
    SetWorldWindow(-1.75, 1.75, -1.0, 1.0);
    try {
        SetWorldWindow(1.0, 1.0, -2.0, 2.0);
        FAIL() << "no error raised";
    } catch (const std::domain_error& error) {
        EXPECT_STREQ("Gleitkommadivision durch Null", error.what());
    }
    // The new bounds stay although the call failed, so later points would be mapped with these
    // bounds and the old scales.
    EXPECT_EQ(1.0, WorldX1);
    EXPECT_EQ(1.0, WorldX2);
    EXPECT_EQ(-2.0, WorldY1);
    EXPECT_EQ(2.0, WorldY2);
    EXPECT_DOUBLE_EQ(200.0, ScaleX);
    // The height of 4 was valid and would have given 400 / 4 = 100. It stays 200 because the error
    // in x comes before the y scale is set.
    EXPECT_DOUBLE_EQ(200.0, ScaleY);
}

TEST_F(WorldMapping, ZeroHeightWindowSetsScaleXButKeepsScaleY)
{
    SetViewport(50, 750, 50, 450);
    SetWorldWindow(-1.75, 1.75, -1.0, 1.0);
    EXPECT_THROW(SetWorldWindow(-2.0, 2.0, 3.0, 3.0), EZeroDivide);
    // 700 / 4 = 175: the x scale is stored before the zero height raises, so a caller who catches
    // the error has a new x scale beside the old y scale.
    EXPECT_DOUBLE_EQ(175.0, ScaleX);
    EXPECT_DOUBLE_EQ(200.0, ScaleY);
    EXPECT_EQ(3.0, WorldY1);
    EXPECT_EQ(3.0, WorldY2);
}

TEST_F(WorldMapping, ZeroSizedWindowWithZeroSizedViewportRaisesToo)
{
    // Both spans are 0, and plain floating-point 0 / 0 would quietly give NaN. The error must come
    // here as well, with the scales left at their default 0.
    SetViewport(5, 5, 7, 7);
    EXPECT_THROW(SetWorldWindow(0.0, 0.0, 0.0, 0.0), EZeroDivide);
    EXPECT_EQ(0.0, ScaleX);
    EXPECT_EQ(0.0, ScaleY);
}

} // namespace
