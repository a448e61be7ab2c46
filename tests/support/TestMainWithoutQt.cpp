// Runs the tests of the layers built without Qt (ORBISKOP_QT off): no QApplication, only the
// death tests' way of running this binary again, as in TestMain.cpp.
#include "EmulatedDeathTests.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    EmulatedDeathTests::PutEmulatorInFront(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
