/*
 * Fires the weapons of the different forms and follows their shots from launch to expiry, together
 * with the ammunition counter, the button lock and the choice of template by character. The weapon
 * helper makes the component and links its counter text; a test then adds templates, buttons and
 * tagged launch points and runs a frame so the weapon can pick them up. Shots are told apart by
 * name, since each character's template carries its index. The last test covers the components
 * that lock a button after a press.
 */
#include "combat/form_weapon.h"

#include "combat/press_limiters.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/combat/combat_fixture.h"

namespace rc::test {
namespace {

// The stepping methods are protected in the base and made public here because checkLimiter, a free
// function, calls them.
class FormWeaponTest : public CombatTest {
public:
    using CombatTest::frame;
    using CombatTest::waitReal;

protected:
    /// A pressable button on its own object, with a clip player.
    Button& button(const std::string& name) {
        GameObject& o = world.createObject(name);
        // Nothing plays by itself, so a current clip seen later must have been started by the
        // weapon.
        o.addComponent<Animation>().playOnAwake = false;
        return o.addComponent<Button>();
    }
    // Weapons find launch points by tag; the object gets the same text as its name only for
    // convenience.
    GameObject& point(const std::string& tag, const Vec3& at, GameObject* parent = nullptr) {
        GameObject& p = world.createObject(tag, parent);
        p.setTag(tag);
        p.transform().setPosition(at);
        return p;
    }
    /// Templates per character, named Bullet0.. / Missile0..
    std::vector<TemplateRef> perCharacter(const std::string& stem) {
        std::vector<TemplateRef> out;
        // The index in the name shows which template was used: a shot called Bullet2 can only come
        // from entry 2.
        for (int i = 0; i < 6; ++i) out.push_back(ref(asset(stem + std::to_string(i))));
        return out;
    }
    template <class W>
    W& weapon() {
        GameObject& form = world.createObject("Form");
        // The quarter turn tells rotations apart: a shot at 90 degrees took the weapon's, one at
        // -30 its launch point's, and one at 0 neither.
        form.transform().setEulerAngles({0, 90, 0});
        W& w = form.template addComponent<W>();
        counter = &world.createObject("Counter").addComponent<Text>();
        w.counter = counter;
        return w;
    }
    Text* counter = nullptr;
};

// Three salvos of two missiles make the six counted at the end. No character is stored, so entry 0
// of the list is used.
TEST_F(FormWeaponTest, MissileSalvosCountDownAndTheButtonHidesAtZero) {
    auto& car = weapon<Car_Fire_Script>();
    car.heavies = perCharacter("Missile");
    Button& b = button("MissileCarbtn");
    // The method is reached by class and method name through the button, so this covers the
    // registered binding as well as the weapon.
    b.onClick.push_back({&car.gameObject(), "Car_Fire_Script", "MissileCarShoot", {}});
    car.heavyButton = &b.gameObject();
    point("Car_Missile1", {-1, 1, 0});
    point("Car_Missile2", {1, 1, 0});
    frame();
    EXPECT_EQ(counter->text, "3");
    for (const char* left : {"2", "1", "0"}) {
        SCOPED_TRACE(left);
        EXPECT_TRUE(b.press());
        frame();
        EXPECT_EQ(counter->text, left);
        EXPECT_EQ(b.getComponent<Animation>()->current(), "ClockWise_anim");
    }
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_EQ(countNamed("Missile0"), 6u);
    EXPECT_FALSE(b.press());  // hidden: a further press does nothing
    frame();
    EXPECT_EQ(countNamed("Missile0"), 6u);
    EXPECT_EQ(counter->text, "0");
    // Missiles take the weapon's rotation and are left to remove themselves.
    GameObject* m = world.find("Missile0");
    ASSERT_TRUE(m);
    EXPECT_NEAR(m->transform().eulerAngles().y, 90.f, 1e-3f);
    waitReal(5);
    EXPECT_EQ(countNamed("Missile0"), 6u);
}

// The lock is bracketed: still closed after 2.4 s and open again by 2.6 s. HeavyFire is called
// directly here, so the lock comes from the weapon and not from a binding on the button.
TEST_F(FormWeaponTest, VehicleVariantLocksItsMissileButtonFor2_5Seconds) {
    auto& car = weapon<Vehicle_Fire_Script>();
    car.heavies = perCharacter("Missile");
    Button& b = button("Missilebtn");
    car.heavyButton = &b.gameObject();
    GameObject& p1 = point("CarMissile1", {0, 0, 0});
    p1.transform().setEulerAngles({0, -30, 0});
    point("CarMissile2", {0, 0, 0});
    frame();
    car.HeavyFire();
    EXPECT_FALSE(b.interactable);
    waitReal(2.4);
    EXPECT_FALSE(b.interactable);
    waitReal(0.2);
    EXPECT_TRUE(b.interactable);
    // One salvo is gone from the three that the weapon starts with.
    EXPECT_EQ(car.count, 2);
    // Each missile turned as its own launch point.
    GameObject* first = world.find("Missile0");
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->transform().eulerAngles().y, -30.f, 1e-3f);
}

TEST_F(FormWeaponTest, DragonFlameComesHalfASecondAfterTheAttackWithOneTemplateForAll) {
    auto& d = weapon<DragonShooting>();
    GameObject& model = world.createObject("Dragon");
    // The model starts hidden, so finding it active after the first frame shows that the weapon
    // revealed it.
    model.setActive(false);
    Animator& anim = model.addComponent<Animator>();
    d.model = &model;
    // A single template replaces the list per character. The loop runs with characters 0 and 5,
    // the first and last index, and expects the same flame for both.
    d.heavyOne = ref(asset("Flame", "Rocket"));
    Button& b = button("Fire_button");
    d.heavyButton = &b.gameObject();
    point("Flamethrown", {0, 5, 0});
    frame();
    EXPECT_TRUE(model.activeSelf());
    for (int character : {0, 5}) {
        SCOPED_TRACE(character);
        setCharacter(character);
        d.HeavyFire();
        EXPECT_EQ(anim.state, "FireAttack");
        // The animation state changes at once, while the flame is still absent after 0.45 s and
        // there by 0.55 s. It is gone 3.1 s later, so the next character starts with none in the
        // scene.
        waitReal(0.45);
        EXPECT_EQ(countNamed("Flame"), 0u);
        waitReal(0.1);
        EXPECT_EQ(countNamed("Flame"), 1u);
        EXPECT_EQ(b.getComponent<Animation>()->current(), "ClockWise_anim");
        waitReal(3.1);
        EXPECT_EQ(countNamed("Flame"), 0u);
    }
}

TEST_F(FormWeaponTest, GunFiresOneBulletPerFoundMuzzleWithTheCharactersTemplate) {
    auto& car = weapon<Car_Fire_Script>();
    car.bullets = perCharacter("Bullet");
    frame();
    // Firing without a launch point must be harmless, as a player can press before the form's
    // points exist.
    car.Gunfire();  // no muzzle yet: nothing
    frame();
    EXPECT_EQ(countNamed("Bullet0"), 0u);

    GameObject& hidden = point("CarFire2", {1, 0, 0});
    hidden.setActive(false);
    point("CarFire1", {-1, 0, 0});
    // The first frame found no muzzle, so finding one now shows that the weapon keeps looking
    // after it has started.
    frame();
    EXPECT_TRUE(car.gun1);
    EXPECT_FALSE(car.gun2);  // only active points are found
    setCharacter(2);
    car.Gunfire();
    frame();
    EXPECT_EQ(countNamed("Bullet2"), 1u);
    GameObject* b = world.find("Bullet2");
    ASSERT_TRUE(b);
    // Bullets keep a zero rotation although the form is turned by 90 degrees, unlike the missiles
    // above.
    EXPECT_NEAR(glm::distance(b->transform().eulerAngles(), Vec3{0.f}), 0.f, 1e-3f);
    // Once active, the second muzzle is picked up on the next frame, and one shot then makes two
    // bullets.
    hidden.setActive(true);
    frame();
    setCharacter(4);
    car.Gunfire();
    frame();
    EXPECT_EQ(countNamed("Bullet4"), 2u);
    // The two waits bracket the bullets' life: all present after 1.4 s, none left after 1.6 s.
    waitReal(1.4);
    EXPECT_EQ(countNamed("Bullet4"), 2u);
    waitReal(0.2);
    EXPECT_EQ(countNamed("Bullet4"), 0u);
}

TEST_F(FormWeaponTest, JetTakesItsModelAndBulletAtStartAndFiresPairsFor3Seconds) {
    // The character must be stored before the weapon's first frame, because the jet picks its
    // model and bullet once at the start.
    setCharacter(1);
    auto& jet = weapon<FlyOn>();
    jet.bullets = perCharacter("Bullet");
    for (int i = 0; i < 6; ++i) {
        GameObject& m = world.createObject("Jet" + std::to_string(i));
        m.setActive(false);
        jet.models.emplace_back(&m);
    }
    frame();
    jet.Gunfire();  // pressed before its muzzles exist: nothing, and no fault
    frame();
    EXPECT_EQ(countNamed("Bullet1"), 0u);
    point("FlyFire1", {-1, 0, 0});
    point("FlyFire2", {1, 0, 0});
    frame();
    EXPECT_TRUE(jet.models[1]->activeSelf());
    EXPECT_FALSE(jet.models[0]->activeSelf());
    setCharacter(3);  // chosen once: a later change keeps the bullet
    jet.Gunfire();
    frame();
    EXPECT_EQ(countNamed("Bullet1"), 2u);
    // Both bullets last beyond 2.9 s and are gone by 3.1 s, about twice as long as the car's.
    waitReal(2.9);
    EXPECT_EQ(countNamed("Bullet1"), 2u);
    waitReal(0.2);
    EXPECT_EQ(countNamed("Bullet1"), 0u);
}

// `type` must be the registered name of Limiter, since the binding finds the component by that
// text. The press locks the button at once, so a second press is refused. The lock is then checked
// 0.05 s either side of its length: for 0.3 s the button is closed at 0.25 and open at 0.35.
template <class Limiter>
void checkLimiter(FormWeaponTest& t, Button& b, const char* type, double locked) {
    SCOPED_TRACE(type);
    b.gameObject().addComponent<Limiter>();
    b.onClick.push_back({&b.gameObject(), type, "use_delay", {}});
    t.frame();
    EXPECT_TRUE(b.press());
    EXPECT_FALSE(b.interactable);
    EXPECT_FALSE(b.press());
    t.waitReal(locked - 0.05);
    EXPECT_FALSE(b.interactable);
    t.waitReal(0.1);
    EXPECT_TRUE(b.interactable);
}

TEST_F(FormWeaponTest, PressLimitersLockTheirButtonForTheirTime) {
    // Each limiter gets a button of its own, so neither lock can hide the other's.
    checkLimiter<fire_delay_btn>(*this, button("Fire"), "fire_delay_btn", 0.3);
    checkLimiter<FireBtn_delay>(*this, button("Shoulder"), "FireBtn_delay", 0.5);
}

}  // namespace
}  // namespace rc::test
