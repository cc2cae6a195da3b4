/*
 * Checks level setup with scenes built in code: a hero found by its "Player" tag, a spawn point
 * and the components that refer to them. Activating a Level_Handler publishes its enemy count in a
 * static field, and a following frame moves the hero to the spawn point. Both components must also
 * look for the hero again after it is destroyed.
 */
#include "flow/level_handler.h"

#include "engine/core/world.h"
#include "flow/level_setting.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

class LevelSetupTest : public WorldTest {
protected:
    GameObject& hero() {
        GameObject& h = world.createObject("Hero");
        h.setTag("Player");
        return h;
    }
    GameObject& spot(const Vec3& at, float yaw) {
        GameObject& s = world.createObject("Spawn");
        s.transform().setPosition(at);
        s.transform().setEulerAngles({0, yaw, 0});
        return s;
    }
};

TEST_F(LevelSetupTest, HandlerPlacesTheHeroAndPublishesTheCount) {
    GameObject& h = hero();
    GameObject& level = world.createObject("Level");
    level.setActive(false);
    Level_Handler& lh = level.addComponent<Level_Handler>();
    lh.NoOfEnemies = 6;
    lh.SpawnPoint = &spot({4, 1, -2}, 90);
    // A leftover value that differs from 6, so the check proves that activation overwrote it.
    Level_Handler::enemies_count = 2;
    level.setActive(true);
    EXPECT_EQ(Level_Handler::enemies_count, 6);  // already on creation
    frame();
    EXPECT_EQ(lh.MainPlayer.get(), &h);
    EXPECT_NEAR(glm::distance(h.transform().position(), Vec3{4, 1, -2}), 0.f, 1e-5f);
    EXPECT_NEAR(h.transform().eulerAngles().y, 90.f, 1e-3f);
}

TEST_F(LevelSetupTest, BothFindANewHeroOnceTheirsIsRemoved) {
    hero();
    GameObject& holder = world.createObject("Setup");
    Level_Handler& lh = holder.addComponent<Level_Handler>();
    level_setting& ls = holder.addComponent<level_setting>();
    ls.Position = lh.SpawnPoint = &spot({1, 0, 0}, 0);
    frame();
    world.destroy(*lh.MainPlayer);
    // Runs a frame with no hero at all, which both components must survive before a new one
    // appears.
    frame();
    GameObject& next = hero();
    frame(2);
    EXPECT_EQ(lh.MainPlayer.get(), &next);
    EXPECT_EQ(ls.GamePlayer.get(), &next);
}

}  // namespace
}  // namespace rc::test
