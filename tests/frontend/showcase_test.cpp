// The showcase attacks with their guards against repeated taps, the
// fire-direction movers, and the gameplay swipe hint.
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/ui/image.h"
#include "frontend/fire_direction.h"
#include "frontend/showcase.h"
#include "frontend/swipe_area.h"
#include "tests/common/probe.h"
#include "tests/frontend/frontend_helpers.h"

namespace rc::test {
namespace {

// Tests four tap-driven attack components, the fire-direction movers and the swipe hint in a small
// world built by hand. A test wires a component's public fields to objects from the fixture, calls
// Tap() directly, then steps frames and measures in world time when effects appear, colliders
// return and effects vanish. The attacks share one effect asset, so the number of live objects
// named "Effect" shows how many shots a tap really made. Waits run one after another, so each
// measured time counts from the end of the wait before it, not from the tap.
class ShowcaseTest : public WorldTest {
protected:
    // The asset is not counted by effects(): a test that spawns nothing still expects an empty
    // list. The inert component gives the copies no behaviour of their own, so their lifetime is
    // down to the component under test.
    ShowcaseTest() {
        effect = &world.createAsset("Effect");
        effect->addComponent<Inert>();
    }
    GameObject& place(Vec3 at) {
        GameObject& o = world.createObject("Place");
        o.transform().setPosition(at);
        return o;
    }
    // Play on awake is off so that a later isPlaying() can only come from the tap.
    AudioSource& sound() {
        AudioSource& s = world.createObject("Sound").addComponent<AudioSource>();
        s.playOnAwake = false;
        return s;
    }
    std::vector<GameObject*> effects() const { return objectsNamed(world, "Effect"); }
    /// Seconds of frames until `done` holds (at most `limit`), or -1.
    double until(const std::function<bool()>& done, double limit = 10) {
        // World time, not wall time, so the result does not depend on how fast the machine runs.
        // The condition is first checked after one frame, so a success is greater than zero and
        // cannot be mistaken for the -1 of a timeout.
        const double from = world.time().time;
        while (world.time().time - from < limit) {
            frame();
            if (done()) return world.time().time - from;
        }
        return -1;
    }
    GameObject* effect = nullptr;
};

// Timeline from the tap: collider off at 0, effect at 0.5 s (the delay), collider back at 2.5 s,
// effect gone at 4.5 s. The guard is the collider itself, so taps work again once it is enabled.
TEST_F(ShowcaseTest, RobotShotIgnoresTapsUntilItsColliderReturns) {
    GameObject& part = world.createObject("Robot");
    BoxCollider& box = part.addComponent<BoxCollider>();
    Animator& animator = part.addComponent<Animator>();
    MainPlayerIAP& shot = part.addComponent<MainPlayerIAP>();
    shot.Player = &part;
    shot.Attack = "Shoot";
    shot.delay = 0.5f;
    shot.Shoot_Particel = TemplateRef{effect};
    shot.Shoot_Position = &place({0, 1, 2});
    shot.particle_sound = &sound();

    shot.Tap();
    EXPECT_EQ(animator.state, "Shoot");
    EXPECT_FALSE(box.enabled());
    // Overwriting the state by hand makes a second attack visible: if the guarded tap played
    // "Shoot" again, the state would no longer be "Idle".
    animator.state = "Idle";
    shot.Tap();  // during the attack: nothing
    EXPECT_EQ(animator.state, "Idle");

    EXPECT_NEAR(until([&] { return !effects().empty(); }), 0.5, 0.05);
    EXPECT_NEAR(effects()[0]->transform().position().y, 1.f, 1e-5);
    EXPECT_TRUE(shot.particle_sound->isPlaying());
    EXPECT_NEAR(until([&] { return box.enabled(); }), 2.0, 0.05);
    EXPECT_NEAR(until([&] { return effects().empty(); }), 2.0, 0.05);  // 4 s after it was made
    shot.Tap();
    EXPECT_EQ(animator.state, "Shoot");
}

// Here the guard is the component's own enabled flag. The effects come 0.1 s after the tap, one at
// each of the two positions, and the flag returns 2 s after them.
TEST_F(ShowcaseTest, DoubleShotSwitchesItselfOffUntilTwoSecondsAfterItsEffects) {
    GameObject& part = world.createObject("Bike");
    InappAnimation& shot = part.addComponent<InappAnimation>();
    shot.Shoot_Particel = TemplateRef{effect};
    shot.Shoot_Position = &place({1, 0, 0});
    shot.Shoot_Position1 = &place({-1, 0, 0});
    shot.particle_sound = &sound();
    shot.Tap();
    EXPECT_FALSE(shot.enabled());
    shot.Tap();
    EXPECT_NEAR(until([&] { return !effects().empty(); }), 0.1, 0.05);
    // Two effects for two taps: an unguarded second tap would have made four.
    EXPECT_EQ(effects().size(), 2u);  // one tap's worth
    EXPECT_NEAR(until([&] { return shot.enabled(); }), 2.0, 0.05);
    // The effects end at about the moment the component comes back, on either side of it. The
    // empty check comes first because until() steps at least one frame.
    EXPECT_TRUE(effects().empty() || until([&] { return effects().empty(); }) < 0.05);
}

// The fire appears within the tap, with no delay. It lasts 2 s and the collider stays off for 2 s
// more, which gives the four seconds.
TEST_F(ShowcaseTest, DragonFireIsTiltedAndGuardedForFourSeconds) {
    GameObject& part = world.createObject("Dragon");
    BoxCollider& box = part.addComponent<BoxCollider>();
    Animator& animator = part.addComponent<Animator>();
    InappDragonFire& fire = part.addComponent<InappDragonFire>();
    fire.Fire = TemplateRef{effect};
    fire.Fire_position1 = &place({0, 3, 0});
    fire.Robot_fire = &sound();
    fire.Tap();
    EXPECT_EQ(animator.state, "FireAttack");
    ASSERT_EQ(effects().size(), 1u);
    // Compares rotations by the angle left between them, which should be zero. Reading Euler
    // angles back would be ambiguous, as a pitch of 150 can also be written as 30 with the other
    // two axes turned by 180.
    EXPECT_NEAR(glm::angle(effects()[0]->transform().rotation() * glm::inverse(quatFromEuler({150, 0, 0}))), 0.f,
                1e-3);
    EXPECT_TRUE(fire.Robot_fire->isPlaying());
    fire.Tap();
    EXPECT_EQ(effects().size(), 1u);
    EXPECT_NEAR(until([&] { return effects().empty(); }), 2.0, 0.05);
    EXPECT_NEAR(until([&] { return box.enabled(); }), 2.0, 0.05);
}

// This component has no guard: two taps in the same frame at two positions each give 2 x 2 = 4
// effects.
TEST_F(ShowcaseTest, ShootingsFireOnEveryTap) {
    InappShootings& guns = world.createObject("Car").addComponent<InappShootings>();
    guns.Fire = TemplateRef{effect};
    guns.Fire_position1 = &place({1, 0, 0});
    guns.Fire_position2 = &place({2, 0, 0});
    guns.Robot_fire = &sound();
    guns.Tap();
    guns.Tap();
    EXPECT_EQ(effects().size(), 4u);
    EXPECT_NEAR(until([&] { return effects().empty(); }), 2.0, 0.05);
}

TEST_F(ShowcaseTest, TapsWithMissingPartsChangeNothingForGood) {
    GameObject& part = world.createObject("Robot");
    BoxCollider& box = part.addComponent<BoxCollider>();
    MainPlayerIAP& shot = part.addComponent<MainPlayerIAP>();
    shot.Tap();  // no Player: the collider stays on
    EXPECT_TRUE(box.enabled());
    shot.Player = &part;
    part.addComponent<Animator>();
    shot.Tap();  // no effect set: taps still come back
    // Anything above 0 means the collider was on before the 10 s limit; a tap that left it off for
    // good would give -1.
    EXPECT_GT(until([&] { return box.enabled(); }), 0);
    EXPECT_TRUE(effects().empty());
}

// ---- fire-direction movers ----

struct MoverCase {
    const char* tag;
    // A plain function pointer, so components of different classes can sit in one table.
    Component& (*add)(GameObject&);
};
template <class T>
Component& addMover(GameObject& o) {
    return o.addComponent<T>();
}

TEST_F(ShowcaseTest, MoversFollowTheMarkerOfTheirForm) {
    const MoverCase cases[] = {
        {"Fire_direction_Car", &addMover<InappFireDirectionCar>},
        {"Fire_direction_Bike", &addMover<InappFireDirectionBike>},
        {"Fire_direction_Drone", &addMover<InappFireDirectionDrone>},
        {"Fire_direction_Jet", &addMover<InappFireDirectionJet>},
    };
    for (const MoverCase& c : cases) {
        SCOPED_TRACE(c.tag);
        // The decoy faces the opposite way (-90 against 90), so a mover that took the wrong marker
        // would fail both the heading check and the sign of v.x.
        GameObject& decoy = world.createObject("Decoy");  // a marker of another form
        decoy.setTag("Fire_direction_Other");
        decoy.transform().setEulerAngles({0, -90, 0});
        GameObject& marker = world.createObject("Marker");
        marker.setTag(c.tag);
        marker.transform().setEulerAngles({0, 90, 0});
        GameObject& shot = world.createObject("Shot");
        shot.addComponent<Rigidbody>().useGravity = false;
        // The cast holds because the four classes in the table share this base, which has the
        // speed and the marker found.
        auto& mover = static_cast<InappFireDirection&>(c.add(shot));
        EXPECT_EQ(mover.move_speed, 60);
        waitReal(0.5);
        EXPECT_EQ(mover.Fire_location.get(), &marker);
        EXPECT_NEAR(shot.transform().eulerAngles().y, 90.f, 1e-3);
        const Vec3 v = shot.getComponent<Rigidbody>()->velocity();
        EXPECT_GT(v.x, 1.f);  // pushed along the marker's forward (+x)
        EXPECT_NEAR(v.z, 0.f, 1e-3);
        // Clears this round's objects and runs a frame, so the next case starts without them.
        for (GameObject* o : {&decoy, &marker, &shot}) world.destroy(*o);
        frame();
    }
}

// ---- SwipeArea ----

TEST_F(ShowcaseTest, SwipeHintReactsOnceAndTurnsIntoTheJoystickHint) {
    GameObject& area = world.createObject("SwipeArea");
    area.addComponent<BoxCollider>();
    SwipeArea& hint = area.addComponent<SwipeArea>();
    // Hidden parts start inactive, so finding them active later proves the hint switched them on.
    auto part = [&](const char* name, bool on) { return on ? &world.createObject(name) : &hiddenObject(world, name); };
    hint.HanddemoImage = part("HanddemoImage", true);
    hint.JoystickHand = part("JoystickHand", false);
    hint.Joysticktext = part("Joysticktext", false);
    hint.BuildingHand = part("BuildingHand", false);
    hint.BuildingInst = part("BuildingInst", false);
    hint.SkipBtn = part("SkipBtn", false);
    Image* sticks[2];
    for (int i = 0; i < 2; ++i) {
        GameObject& s = world.createObject("Stick");
        // The sticks are not wired to the hint; it can reach them only through their tags. Just
        // their images are disabled, the objects stay active.
        s.setTag(i == 0 ? "JoyStick1" : "JoyStick2");
        sticks[i] = &s.addComponent<Image>();
        sticks[i]->setEnabled(false);
    }
    hint.Tap();
    hint.Tap();  // same frame: still one reaction
    frame();
    EXPECT_EQ(area.getComponent<BoxCollider>(), nullptr);
    EXPECT_NEAR(until([&] { return !hint.HanddemoImage->activeSelf(); }), 2.0, 0.05);
    for (auto* o : {&hint.JoystickHand, &hint.Joysticktext, &hint.BuildingHand, &hint.BuildingInst, &hint.SkipBtn})
        EXPECT_TRUE((*o)->activeSelf());
    EXPECT_TRUE(sticks[0]->enabled());
    EXPECT_TRUE(sticks[1]->enabled());
    // Shown again by hand as a detector: a second reaction would hide it after 2 s, and the 3 s
    // wait outlasts that.
    hint.HanddemoImage->setActive(true);
    hint.Tap();  // the area is gone: no second reaction
    waitReal(3);
    EXPECT_TRUE(hint.HanddemoImage->activeSelf());
}

}  // namespace
}  // namespace rc::test
