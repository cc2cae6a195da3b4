/*
 * Exercises three kinds of mission object: triggers that wake a sleeping enemy group, a spawner
 * that copies a template once, and an arrow that appears by distance. Each test wires the public
 * references by hand, then sends contacts, activates an object or moves one, and reads the outcome
 * from active flags, transforms and live references.
 */
#include "missions/enemy_group_trigger.h"
#include "missions/enemy_spawn_script.h"
#include "missions/find_distance.h"

#include "tests/common/play_fixture.h"

namespace rc::test {
namespace {

class MissionTriggersTest : public PlayTest {};

TEST_F(MissionTriggersTest, GroupTriggersWakeTheirEnemiesOnceThenGo) {
    GameObject& a = trigger("ZoneA");
    auto& mapOn = a.addComponent<map_On>();
    mapOn.Enemies = &obj("GroupA", false);
    // The second trigger is held as a Ref because its contact destroys it, and the last check
    // reads the emptied Ref. The first trigger is merely deactivated, so a plain reference to it
    // stays usable.
    Ref<GameObject> b = &trigger("ZoneB");
    auto& onTrigger = b->addComponent<OnTriggerOn>();
    Ref<GameObject> groupB = &obj("GroupB", false);
    onTrigger.Enemies = groupB;
    frame();
    touch(trigger("Enemy", "Enemy"), a);
    EXPECT_FALSE(mapOn.Enemies->activeSelf());
    touch(*hero, a);
    EXPECT_TRUE(mapOn.Enemies->activeSelf());
    EXPECT_FALSE(a.activeSelf());
    touch(*hero, *b);
    EXPECT_TRUE(groupB->activeSelf());
    EXPECT_FALSE(b);
}

TEST_F(MissionTriggersTest, TheSpawnerPutsOneEnemyWhereItStandsUnturned) {
    GameObject& tpl = world.createAsset("Thug");
    tpl.transform().setEulerAngles({0, 45, 0});
    // Built inactive so that its position, turn and template are all set before setActive(true)
    // sets it off.
    GameObject& at = obj("Spawner", false);
    at.transform().setPosition({4, 0, 9});
    at.transform().setEulerAngles({0, 30, 0});
    at.addComponent<Enemy_Spawn_Script>().Enemy = TemplateRef{&tpl};
    at.setActive(true);
    GameObject* copy = world.find("Thug");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().position(), (Vec3{4, 0, 9}));
    EXPECT_NEAR(glm::length(copy->transform().eulerAngles()), 0, 1e-4);
    frame(3);  // and nothing more afterwards
    size_t thugs = 0;
    world.forEachObject([&](GameObject& o) { return thugs += o.name() == "Thug", true; });
    EXPECT_EQ(thugs, 1u);
}

TEST_F(MissionTriggersTest, TheArrowShowsOnlyCloserThanFifty) {
    world.store().setInt("CurrentItemInPlay", 1);
    auto& fd = obj("Arrow").addComponent<Find_Distance>();
    fd.Players = {&obj("Other"), hero};
    fd.car = &obj("Car");
    fd.Arrow_Model = &obj("ArrowModel", false);
    frame();
    // Exactly 50 already counts as too far, and the closing 3 proves that a hidden arrow comes
    // back.
    for (auto [z, shown] : {std::pair{49.9f, true}, {50.f, false}, {50.1f, false}, {3.f, true}}) {
        SCOPED_TRACE(z);
        fd.car->transform().setPosition({0, 0, z});
        frame();
        EXPECT_FLOAT_EQ(fd.Distance_, z);
        EXPECT_EQ(fd.Arrow_Model->activeSelf(), shown);
    }
}

}  // namespace
}  // namespace rc::test
