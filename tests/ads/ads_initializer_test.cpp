// The initializer's adapter lines.
#include "ads/ads_initializer.h"

#include <gtest/gtest.h>

#include "engine/services/log.h"
#include "tests/ads/ads_fixture.h"

namespace rc::test {
namespace {

TEST_F(AdsTest, TheInitializerLogsReadyAndNotReadyAdaptersOnly) {
    // Gamma carries the raw state value 2, which is to produce no line at all, neither ready nor
    // not ready.
    sdk().setAdapters({{"Alpha", {AdapterState::Ready, 20, "Ready"}},
                       {"Beta", {AdapterState::NotReady, 0, "Timeout"}},
                       {"Gamma", {static_cast<AdapterState>(2), 0, "Unknown"}}});
    world.createObject("AdsManager").addComponent<AdsInitializer>();
    frame();
    std::vector<std::string> lines;
    for (const LogLine& l : world.log().lines()) lines.push_back(l.text);
    // The whole log is compared, in order, so a third line from anywhere in the world would fail
    // the test too.
    EXPECT_EQ(lines, (std::vector<std::string>{"Adapter: Alpha is initialized.", "Adapter: Beta not ready."}));
}

}  // namespace
}  // namespace rc::test
