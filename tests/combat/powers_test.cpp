/*
 * Drives the hero's special attacks from button press to spawned effect and on to its removal. A
 * press starts an animation and locks the button, and the effect or missile appears after a delay,
 * at a point found by its tag. The stored character number selects the hero, the button or the
 * template, so the tests set it before the step that reads it. Waits are placed just before and
 * just after each expected moment, which pins down the delays without reading them from the
 * components.
 */
#include "combat/hand_power_on.h"
#include "combat/missile_power.h"
#include "combat/shoulder_fire.h"
#include "combat/special_powers.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/combat/combat_fixture.h"

namespace rc::test {
namespace {

// Builders for the power tests. Objects with start-up code that needs filled lists are created
// inactive, filled, and only then activated.
class PowersTest : public CombatTest {
protected:
    GameObject& hero(int i) {
        GameObject& h = body("Hero" + std::to_string(i), "Player");
        h.addComponent<Animator>();
        // A yaw other than zero lets a test tell a missile that takes the hero's rotation from one
        // that keeps its default.
        h.transform().setEulerAngles({0, 45, 0});
        return h;
    }
    Button& button(const std::string& name, bool shown) {
        GameObject& o = world.createObject(name);
        // Automatic play is off, so a clip that is found playing was started by the power.
        o.addComponent<Animation>().playOnAwake = false;
        o.setActive(shown);
        return o.addComponent<Button>();
    }
    /// Special powers for six heroes, four arm and four foot buttons hidden.
    Special_Powers& powers(int32_t character) {
        // The character, the lists and the tagged points must all be in place before
        // o.setActive(true), where the start-up code runs.
        setCharacter(character);
        GameObject& o = world.createObject("Powers");
        o.setActive(false);
        auto& p = o.addComponent<Special_Powers>();
        for (int i = 0; i < 6; ++i) p.Player.emplace_back(&hero(i));
        // Four entries against six heroes: characters 4 and 5 have no entry of their own in these
        // lists, so indexing by character has to stop at 3.
        for (int i = 0; i < 4; ++i) {
            p.ArmPower_btns.emplace_back(&button("Arm" + std::to_string(i), false).gameObject());
            p.FootPower_btns.emplace_back(&button("Foot" + std::to_string(i), false).gameObject());
            p.Arm_particle_prefabs.push_back(ref(asset("ArmFx" + std::to_string(i), "SpecialPower")));
            p.Foot_particle_prefabs.push_back(ref(asset("FootFx" + std::to_string(i), "Power")));
            p.Arm_special_attack_names.push_back("Arm" + std::to_string(i));
            p.Foot_special_attack_names.push_back("Kick" + std::to_string(i));
            p.ArmPower_delay_time.push_back(0.7f);
            p.FootPower_delay_time.push_back(0.4f);
            p.ArmPower_destroy_time.push_back(3.f);
            p.FootPower_destroy_time.push_back(1.f);
            // Arm and foot power of the same index share one audio source.
            auto& s = o.addComponent<AudioSource>();
            s.playOnAwake = false;
            p.ArmPower_power_sounds.emplace_back(&s);
            p.FootPower_power_sounds.emplace_back(&s);
        }
        GameObject& arm = world.createObject("ArmPoint");
        arm.setTag("ArmPower");
        arm.transform().setPosition({1, 2, 3});
        GameObject& foot = world.createObject("FootPoint");
        foot.setTag("FootPower");
        o.setActive(true);
        frame();
        return p;
    }
};

TEST_F(PowersTest, ArmPowerEffectAtItsDelayAndTheButtonBackTwoAndAHalfSecondsLater) {
    Special_Powers& p = powers(2);
    EXPECT_EQ(p.player.get(), p.Player[2].get());
    EXPECT_TRUE(p.ArmPower_btns[2]->activeSelf());
    EXPECT_TRUE(p.FootPower_btns[2]->activeSelf());
    EXPECT_FALSE(p.ArmPower_btns[0]->activeSelf());
    Button& b = *p.ArmPower_btns[2]->getComponent<Button>();
    // The press goes through the button's named callback, with the power's index 2 as its
    // argument, rather than through a direct call.
    b.onClick.push_back({&p.gameObject(), "Special_Powers", "ArmPower", Value(int32_t{2})});
    EXPECT_TRUE(b.press());
    EXPECT_EQ(p.player->getComponent<Animator>()->state, "Arm2");
    EXPECT_FALSE(b.interactable);
    // Times from the press: the effect is due at 0.7 s, so it is absent at 0.65 and present at
    // 0.75. The button returns 2.5 s after that, at 3.2 s, and the effect lasts 3 s, until 3.7 s.
    waitReal(0.65);
    EXPECT_EQ(countNamed("ArmFx2"), 0u);
    waitReal(0.1);
    GameObject* fx = world.find("ArmFx2");
    ASSERT_TRUE(fx);
    EXPECT_NEAR(glm::distance(fx->transform().position(), Vec3{1, 2, 3}), 0.f, 1e-4f);
    EXPECT_FALSE(b.press());  // locked meanwhile
    waitReal(2.4);  // 3.15 s after the press
    EXPECT_FALSE(b.interactable);
    waitReal(0.1);
    EXPECT_TRUE(b.interactable);
    EXPECT_EQ(countNamed("ArmFx2"), 1u);  // the effect outlives the lock
    waitReal(0.6);
    EXPECT_EQ(countNamed("ArmFx2"), 0u);

    // The argument selects the power, not the character: hero 2 plays Kick1 and gets FootFx1 after
    // 0.4 s.
    p.FootPower(1);
    EXPECT_EQ(p.player->getComponent<Animator>()->state, "Kick1");
    waitReal(0.45);
    EXPECT_EQ(countNamed("FootFx1"), 1u);
}

TEST_F(PowersTest, CharactersFromFourOnHaveNoPowerButtonsAndThePickupOnlyGoes) {
    Special_Powers& p = powers(4);
    for (auto& b : p.ArmPower_btns) EXPECT_FALSE(b->activeSelf());
    for (auto& b : p.FootPower_btns) EXPECT_FALSE(b->activeSelf());
    Ref<GameObject> pickup = &body("Pickup");
    pickup->transform().setPosition({50, 0, 0});
    pickup->addComponent<Hand_PowerOn>().ArmPower_btns = p.ArmPower_btns;
    hit(*pickup, "Enemy");
    EXPECT_TRUE(pickup);
    GameObject& h = *p.Player[4];
    touch(h, *pickup);
    EXPECT_FALSE(pickup);
    for (auto& b : p.ArmPower_btns) EXPECT_FALSE(b->activeSelf());

    // Hero 4 still makes the touch, yet button 3 appears: the stored character decides, not the
    // hero who walks in.
    setCharacter(3);
    Ref<GameObject> second = &body("Pickup2");
    second->transform().setPosition({-50, 0, 0});
    second->addComponent<Hand_PowerOn>().ArmPower_btns = p.ArmPower_btns;
    touch(h, *second);
    EXPECT_FALSE(second);
    EXPECT_TRUE(p.ArmPower_btns[3]->activeSelf());
}

TEST_F(PowersTest, MissilePowerFiresItsCountThenHidesAndLeavesAfterTheUppercut) {
    setCharacter(1);
    GameObject& o = world.createObject("MissilePower");
    o.setActive(false);
    auto& m = o.addComponent<Missile_Power>();
    for (int i = 0; i < 6; ++i) {
        m.playertransformer.emplace_back(&hero(i));
        m.Missiles.push_back(ref(asset("Missile" + std::to_string(i), "Rocket")));
    }
    Button& b = button("MizzileButton", true);
    b.onClick.push_back({&o, "Missile_Power", "MissileShoot", {}});
    m.MizzileButton = &b;
    m.No_Text = &world.createObject("No_Text").addComponent<Text>();
    // Two shots, so the test can see both the lock after the first and the end of the supply after
    // the second.
    m.count = 2;
    GameObject& loc = world.createObject("mloc1");
    loc.setTag("mloc1");
    loc.transform().setPosition({0, 3, 0});
    o.setActive(true);
    frame();
    EXPECT_EQ(m.No_Text->text, "2");
    EXPECT_TRUE(b.press());
    EXPECT_FALSE(b.interactable);
    EXPECT_EQ(m.player->getComponent<Animator>()->state, "UppercutLeft");
    EXPECT_EQ(b.getComponent<Animation>()->current(), "ClockWise_anim");
    // The missile is due between 0.85 and 0.95 s after the press.
    waitReal(0.85);
    EXPECT_EQ(countNamed("Missile1"), 0u);
    setCharacter(5);  // the template is read when the missile leaves
    waitReal(0.1);
    // Template 5 is launched although hero 1 played the uppercut. Its yaw of 45 is the heroes' and
    // its height of 3 comes from mloc1.
    GameObject* missile = world.find("Missile5");
    ASSERT_TRUE(missile);
    EXPECT_NEAR(missile->transform().eulerAngles().y, 45.f, 1e-3f);
    EXPECT_NEAR(missile->transform().position().y, 3.f, 1e-4f);
    EXPECT_FALSE(b.press());  // no code makes it pressable again
    // Unlocked by hand, since the second shot is needed to bring the count from 2 to 0.
    b.interactable = true;
    EXPECT_TRUE(b.press());
    frame();
    EXPECT_EQ(m.No_Text->text, "0");
    EXPECT_FALSE(b.gameObject().activeSelf());
}

TEST_F(PowersTest, ShoulderBulletsLeaveBothPointsAndLastEightTenthsOfASecond) {
    setCharacter(3);
    auto& s = world.createObject("Shoulder").addComponent<ShoulderFire>();
    for (int i = 0; i < 6; ++i) s.ShootParticles.push_back(ref(asset("Ball" + std::to_string(i), "E_Plane")));
    // Must be harmless, and must not be made up for later: the count of two below would be higher
    // if this call had fired after all.
    s.FireShoulderBullet();  // no points yet: nothing
    world.createObject("L").setTag("BulletLocation1");
    world.createObject("R").setTag("BulletLocation2");
    frame();
    s.FireShoulderBullet();
    frame();
    EXPECT_EQ(countNamed("Ball3"), 2u);
    // Still there at 0.7 s and gone at 0.85 s, on either side of the 0.8 s lifetime.
    waitReal(0.7);
    EXPECT_EQ(countNamed("Ball3"), 2u);
    waitReal(0.15);
    EXPECT_EQ(countNamed("Ball3"), 0u);
}

}  // namespace
}  // namespace rc::test
