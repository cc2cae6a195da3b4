// The minimap kit: the map follows its target; markers follow theirs and go when it does.
#include <gtest/gtest.h>

#include "kits/minimap/minimap.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

// Checks that the map hovers over whichever target it was last given, and that a marker follows
// its target and removes its own icon object once the target is empty. Positions are read after a
// frame, because following happens in the frame update and not when the target is set.
class MiniMapTest : public WorldTest {
protected:
    MiniMapMarker& marker(GameObject* target) {
        GameObject& icon = world.createObject("PoisonIcon");
        auto& m = icon.addComponent<MiniMapMarker>();
        m.target = target;
        return m;
    }
};

TEST_F(MiniMapTest, MapFollowsTheTargetItIsSwitchedTo) {
    GameObject& robot = world.createObject("Robot");
    robot.transform().setPosition({10, 0, 5});
    GameObject& bat = world.createObject("RedBat");
    bat.transform().setPosition({-40, 20, 3});
    auto& map = world.createObject("MiniMap").addComponent<MiniMap>();
    map.setTarget(&robot);
    frame();
    EXPECT_EQ(map.transform().position(), Vec3(10, map.height, 5));
    map.setTarget(&bat);
    frame();
    // The height is added to the target's own, so a flying bat at y 20 puts the map at 20 +
    // height.
    EXPECT_EQ(map.transform().position(), Vec3(-40, 20 + map.height, 3));
}

TEST_F(MiniMapTest, MarkerWithAnEmptyTargetIsRemoved) {
    struct Case {
        const char* name;
        void (*empty)(World&, MiniMapMarker&, GameObject&);
    } cases[] = {
        {"cleared", [](World&, MiniMapMarker& m, GameObject&) { m.target = nullptr; }},
        {"target destroyed", [](World& w, MiniMapMarker&, GameObject& t) { w.destroy(t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& poison = world.createObject("Poison");
        poison.transform().setPosition({3, 0, 4});
        MiniMapMarker& m = marker(&poison);
        // A Ref turns empty when its object is destroyed, so it can be tested after the marker
        // itself is gone.
        Ref<GameObject> icon = &m.gameObject();
        frame(2);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->transform().position(), Vec3(3, m.iconHeight, 4));
        c.empty(world, m, poison);
        frame(2);
        EXPECT_FALSE(icon);
    }
    // A marker that never had a target goes the same way, within its first frame.
    Ref<GameObject> never = &marker(nullptr).gameObject();
    frame();
    EXPECT_FALSE(never);
}

}  // namespace
}  // namespace rc::test
