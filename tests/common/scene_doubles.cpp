/*
 * Gives scene tests their reflection tables, a call that makes the doubles findable by name, and a
 * throwaway folder for content files. The folder is emptied when made and removed when its
 * ContentDir goes.
 */
#include "tests/common/scene_doubles.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "tests/common/probe.h"

namespace rc::test {

void Receiver::describe(Describe<Receiver>& d) {
    d.op("Pause", &Receiver::Pause).op("Pick", &Receiver::Pick).op("Go", &Receiver::Go);
}

void AllKinds::describe(Describe<AllKinds>& d) {
    d.field("Flag", &AllKinds::Flag)
        .field("Count", &AllKinds::Count)
        .field("Speed", &AllKinds::Speed)
        .field("Label", &AllKinds::Label)
        .field("Offset", &AllKinds::Offset)
        .field("Turn", &AllKinds::Turn)
        .field("Tint", &AllKinds::Tint)
        .field("Panel", &AllKinds::Panel)
        .field("Peer", &AllKinds::Peer)
        .field("Loud", &AllKinds::Loud)
        .field("Coin", &AllKinds::Coin)
        .field("Sky", &AllKinds::Sky)
        .field("Stars", &AllKinds::Stars)
        .field("Levels", &AllKinds::Levels)
        .field("Names", &AllKinds::Names)
        .field("Skies", &AllKinds::Skies);
}

ContentDir::ContentDir() {
    // Two folders made in one test would share a name without this counter, which adds _0, _1 and
    // so on.
    static int serial = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "content";
    // Parameterized tests have '/' in their names, which would split the folder into nested ones.
    for (char& c : name)
        if (c == '/') c = '_';
    root_ = std::filesystem::path(::testing::TempDir()) / ("rc_content_" + name + "_" + std::to_string(serial++));
    // The counter restarts with each process, so an earlier run may have left a folder of this
    // name.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
}

ContentDir::~ContentDir() {
    // The error_code overload reports a failed removal instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void ContentDir::write(const std::string& rel, const std::string& text) const {
    const std::filesystem::path p = root_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

void registerSceneDoubles() {
    TypeRegistry& r = TypeRegistry::instance();
    r.add<Receiver>();
    r.add<LoudReceiver>();
    r.add<AllKinds>();
    r.add<Button>();
    r.add<Slider>();
    r.add<Probe>();
}

}  // namespace rc::test
