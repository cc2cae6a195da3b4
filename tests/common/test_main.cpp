// The main of every test program: the game's classes are registered and their
// class-wide values taken before the first test, so each test starts from them.
#include <gtest/gtest.h>

#include "game/game_registry.h"
#include "tests/common/class_wide.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    rc::registerAllTypes();
    rc::test::captureClassWideValues();
    return RUN_ALL_TESTS();
}
