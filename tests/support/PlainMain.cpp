// Runs the tests of the units without Qt: the front end's defaults stand in for a window
// system (no window, text of no size), and the texts are German.
#include "platform/Language.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    Language::Use(Language::TLanguage::German);
    return RUN_ALL_TESTS();
}
