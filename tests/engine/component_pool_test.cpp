// Component storage: a class's components side by side, places reused, and a
// subclass without its own pool still made and freed soundly.
#include <gtest/gtest.h>

#include <string>

#include "tests/common/probe.h"

namespace rc::test {
namespace {

// Classes of this file only, so each test meets its pool as it leaves them.
class Packed : public Component {
    RC_COMPONENT(Packed, Component)
    int32_t ticks = 0;
    void update() override { ++ticks; }
};

class Spread : public Component {
    RC_COMPONENT(Spread, Component)
};

// No RC_COMPONENT: it has Packed's operators but not Packed's size.
class PackedWithMore : public Packed {
public:
    std::string extra = std::string(64, 'x');
    double more[8] = {};
};

TEST_F(WorldTest, ComponentsOfOneClassLieSideBySide) {
    if (!kComponentPools) GTEST_SKIP() << "components come from the heap under AddressSanitizer";
    const ComponentPool& pool = componentPool<Packed>();
    std::vector<Packed*> made;
    for (int i = 0; i < 40; ++i) {
        GameObject& o = world.createObject("o" + std::to_string(i));  // objects and names in between
        o.addComponent<Spread>();
        made.push_back(&o.addComponent<Packed>());
    }
    const auto stride = reinterpret_cast<const char*>(made[1]) - reinterpret_cast<const char*>(made[0]);
    EXPECT_GE(stride, static_cast<std::ptrdiff_t>(sizeof(Packed)));
    EXPECT_LT(stride, static_cast<std::ptrdiff_t>(sizeof(Packed) + alignof(Packed)));
    for (size_t i = 1; i < 8; ++i)  // the first slab holds eight
        EXPECT_EQ(reinterpret_cast<const char*>(made[i]) - reinterpret_cast<const char*>(made[i - 1]), stride) << i;
    EXPECT_EQ(pool.placesMade() - pool.placesFree(), 40u);
    frame();
    EXPECT_EQ(made[39]->ticks, 1);
}

TEST_F(WorldTest, FreedComponentPlacesAreReused) {
    if (!kComponentPools) GTEST_SKIP() << "components come from the heap under AddressSanitizer";
    const ComponentPool& pool = componentPool<Packed>();
    GameObject& o = world.createObject("o");
    Packed* first = &o.addComponent<Packed>();
    world.createObject("p").addComponent<Packed>();
    const size_t made = pool.placesMade();
    world.destroy(*first);
    frame();
    EXPECT_EQ(o.getComponent<Packed>(), nullptr);
    Packed& again = world.createObject("q").addComponent<Packed>();
    EXPECT_EQ(&again, first);
    EXPECT_EQ(again.ticks, 0) << "a reused place holds a new component";
    EXPECT_EQ(pool.placesMade(), made);
}

TEST_F(WorldTest, SubclassWithoutItsOwnPoolIsMadeAndFreedOnTheHeap) {
    const ComponentPool& pool = componentPool<Packed>();
    GameObject& o = world.createObject("o");
    PackedWithMore& c = o.addComponent<PackedWithMore>();
    EXPECT_EQ(pool.placesMade(), pool.placesFree()) << "not taken from Packed's pool";
    frame(2);
    EXPECT_EQ(c.ticks, 2);
    EXPECT_EQ(c.extra.size(), 64u);
    world.destroy(o);
    frame();  // the sanitizers check the size it is freed with
    EXPECT_EQ(world.objectCount(), 0u);
}

}  // namespace
}  // namespace rc::test
