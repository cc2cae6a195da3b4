// Readable names for table cases. gtest names a case and ctest lists it with
// its value, both through the case's PrintTo; a case struct without one prints
// as a byte dump that holds pointers, so its name changes from build to build.
// Give each case struct a PrintTo and instantiate with caseName<Case>.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace rc::test {

/// `text` as a test name: letters and digits kept, every other run of
/// characters one '_' (none at the ends).
std::string testName(const std::string& text);

template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return testName(::testing::PrintToString(info.param));
}

}  // namespace rc::test
