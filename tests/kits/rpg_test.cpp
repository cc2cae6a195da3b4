// The action-RPG kit: the character status's death and the bullet's area damage.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/services/log.h"
#include "kits/character/third_person_controller.h"
#include "kits/rpg/bullet_status.h"
#include "kits/rpg/character_status.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

// Hears the death message sent to the dying object's components.
class DeathListener : public Component {
    RC_COMPONENT(DeathListener, Component)
    static inline int heard = 0;
    // The counter is static so that it can still be read after the listener's object is destroyed.
    // The fixture sets it back to 0 for each test.
    void OnDied() { ++heard; }
    // Registers the method under the name that deathMessage holds. The message is sent by that
    // string, so an unregistered method would not be found.
    static void describe(Describe<DeathListener>& d) { d.op("OnDied", &DeathListener::OnDied); }
};

// Installs a death extension that notes the name of each dying object. The extension is a static
// member and its lambda captures the fixture, so the destructor has to clear it; otherwise a later
// death would call into a destroyed fixture.
class RpgTest : public WorldTest {
protected:
    RpgTest() {
        DeathListener::heard = 0;
        CharacterStatus::deathExtension = [this](CharacterStatus& s) {
            extensionRuns.push_back(s.gameObject().name());
            // The object is still there while the extension runs.
            EXPECT_TRUE(s.gameObject().activeInHierarchy());
        };
    }
    ~RpgTest() override { CharacterStatus::deathExtension = nullptr; }

    CharacterStatus& status(const char* name, Vec3 at = Vec3{0.f}, const char* tag = "Enemy") {
        GameObject& o = world.createObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        return o.addComponent<CharacterStatus>();
    }
    std::vector<std::string> extensionRuns;
};

TEST_F(RpgTest, DeathRemovesTheObjectThenRunsTheExtensionOnce) {
    CharacterStatus& s = status("Orc");
    s.gameObject().addComponent<DeathListener>();
    s.deathMessage = "OnDied";
    Ref<GameObject> orc = &s.gameObject();

    // 100 - 105 leaves -5. Writing the field does not trigger a death, so the test calls Death()
    // itself.
    s.health -= 15 * 7;
    ASSERT_LE(s.health, 0);
    s.Death();
    // The object stays until the frame ends, so this call reaches a live status that must remember
    // it has already died.
    s.Death();  // a second touch in the same frame
    EXPECT_EQ(DeathListener::heard, 1);
    EXPECT_EQ(extensionRuns, std::vector<std::string>{"Orc"});
    EXPECT_EQ(world.log().count("death message"), 0u);
    frame();
    EXPECT_FALSE(orc);
}

TEST_F(RpgTest, DeathHidesTheStatusUiOnlyForThePlayer) {
    struct Case {
        const char* tag;
        bool uiShown;
    } cases[] = {{"Player", false}, {"Enemy", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        CharacterStatus& s = status("Someone", Vec3{0.f}, c.tag);
        GameObject& bar = world.createObject("HealthBar");
        s.statusUi = {&bar, nullptr};  // an empty entry is skipped
        s.Death();
        // No frame has run since Death(), so the bar has to be hidden within that call.
        EXPECT_EQ(bar.activeSelf(), c.uiShown);
    }
}

TEST_F(RpgTest, DeathWithoutMessageOrExtensionStillRemoves) {
    CharacterStatus::deathExtension = nullptr;
    CharacterStatus& s = status("Orc");
    s.deathMessage = "NoSuchOperation";
    Ref<GameObject> orc = &s.gameObject();
    s.Death();
    // A message that no component takes is logged, and the removal still goes ahead.
    EXPECT_TRUE(world.log().contains("nothing takes the death message 'NoSuchOperation'"));
    frame();
    EXPECT_FALSE(orc);
}

TEST_F(RpgTest, DamageSaturatesInsteadOfOverflowing) {
    CharacterStatus& s = status("Orc");
    // Taking 15 from min + 5 would pass the lower end of the range by 10, so the value has to stop
    // there. Negative damage below does the same at the upper end.
    s.health = std::numeric_limits<int32_t>::min() + 5;
    s.TakeDamage(15);
    EXPECT_EQ(s.health, std::numeric_limits<int32_t>::min());
    s.health = std::numeric_limits<int32_t>::max() - 5;
    s.TakeDamage(-15);
    EXPECT_EQ(s.health, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(saturatingSub(10, 15), -5);
}

class AreaDamageTest : public RpgTest {
protected:
    BulletStatus& projectile(Vec3 at) {
        GameObject& p = world.createObject("Bomb");
        p.transform().setPosition(at);
        auto& b = p.addComponent<BulletStatus>();
        b.explosionEnabled = true;
        b.explosionRadius = 5.f;
        b.explosionDamage = 30;
        return b;
    }
    // The object gets neither tag nor collider, so the blast has to find it by its controller.
    ThirdPersonController& character(const char* name, Vec3 at, float health) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        auto& c = o.addComponent<ThirdPersonController>();
        c.currentHealth = health;
        return c;
    }
};

TEST_F(AreaDamageTest, HurtsEveryCharacterWithinTheRadius) {
    CharacterStatus& near = status("Near", {2, 0, 0});
    // Exactly at the radius of 5, which still counts as inside; the one at 5.1 does not.
    CharacterStatus& edge = status("Edge", {0, 0, 5});
    CharacterStatus& far = status("Far", {0, 5.1f, 0});
    // The distance is the square root of 18, about 4.24, so all three axes count and the hero is
    // inside.
    ThirdPersonController& hero = character("Hero", {0, 3, 3}, 55.5f);
    ThirdPersonController& away = character("Away", {-6, 0, 0}, 100);
    projectile({0, 0, 0}).AreaDamage();
    EXPECT_EQ(near.health, 70);
    EXPECT_EQ(edge.health, 70);
    EXPECT_EQ(far.health, 100);
    // The fraction is dropped before the damage: 55.5 becomes 55, and 55 - 30 is 25, not 25.5.
    EXPECT_EQ(hero.currentHealth, 25.f);  // from the whole 55
    EXPECT_EQ(away.currentHealth, 100.f);
    EXPECT_TRUE(extensionRuns.empty());
}

TEST_F(AreaDamageTest, KillsWhatItBringsToZero) {
    CharacterStatus& weak = status("Weak", {1, 0, 0});
    weak.health = 20;
    Ref<GameObject> weakObj = &weak.gameObject();
    ThirdPersonController& hero = character("Hero", {0, 1, 0}, 10);
    int deaths = 0;
    hero.onDeath.connect([&] { ++deaths; });
    BulletStatus& bomb = projectile({0, 0, 0});
    bomb.AreaDamage();
    // Weak's object is only removed when the frame ends, so the second blast still finds it and
    // must not run the extension again.
    bomb.AreaDamage();  // a second blast: already dead, counted once
    EXPECT_EQ(extensionRuns, std::vector<std::string>{"Weak"});
    EXPECT_TRUE(hero.isDead);
    EXPECT_EQ(deaths, 1);
    frame();
    EXPECT_FALSE(weakObj);
}

TEST_F(AreaDamageTest, BadRadiusHurtsOnlyWhatSitsOnTheSpot) {
    CharacterStatus& here = status("Here", {0, 0, 0});
    CharacterStatus& close = status("Close", {0.5f, 0, 0});
    // A negative or NaN radius acts like 0: something at distance 0 is hit, something 0.5 away is
    // not.
    for (float r : {-1.f, std::nanf("")}) {
        SCOPED_TRACE(r);
        BulletStatus& b = projectile({0, 0, 0});
        b.explosionRadius = r;
        b.AreaDamage();
    }
    // Both blasts hit, so 100 - 30 - 30 leaves 40.
    EXPECT_EQ(here.health, 40);
    EXPECT_EQ(close.health, 100);
}

}  // namespace
}  // namespace rc::test
