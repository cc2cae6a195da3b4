/*
 * Checks how projectiles are pushed and how they end. Steered movers take their heading from an
 * object found by its tag; running them for one second at 60 and at 30 frames shows whether the
 * push depends on the frame rate. The delayed mover instead waits, then flies along its own
 * rotation until its time runs out or it meets a wall. Its tests share one builder, in which the
 * order of the components matters.
 */
#include "combat/delay_bullet_move.h"
#include "combat/steered_movers.h"
#include "kits/rpg/bullet_status.h"
#include "tests/combat/combat_fixture.h"

namespace rc::test {
namespace {

using MoversTest = CombatTest;

/// Speed a projectile with mover M reaches after one second at `fps`.
template <class M>
float speedAfterOneSecond(const char* tag, double fps) {
    // A separate world for each run, so that two frame rates are compared from the same starting
    // state.
    World w;
    GameObject& aim = w.createObject("Aim");
    aim.setTag(tag);
    GameObject& shot = w.createObject("Shot");
    Rigidbody& body = shot.addComponent<Rigidbody>();
    // Without gravity the final speed comes from the mover's push alone.
    body.useGravity = false;
    shot.addComponent<M>();
    for (int i = 0; i < static_cast<int>(fps); ++i) w.step(1.0 / fps);
    return glm::length(body.velocity());
}

TEST_F(MoversTest, FrameTickedMoversPushHalfAsMuchAtHalfTheFrameRateStepTickedOnesDoNot) {
    const float frame60 = speedAfterOneSecond<Vehicle_Bullet_Move>("CarfireInappDirection", 60);
    const float frame30 = speedAfterOneSecond<Vehicle_Bullet_Move>("CarfireInappDirection", 30);
    // Guards the ratio below, which means nothing if the projectile never moved.
    EXPECT_GT(frame60, 0.f);
    EXPECT_NEAR(frame30 / frame60, 0.5f, 0.02f);
    const float step60 = speedAfterOneSecond<CarGoli_Move>("CarGoliLocation", 60);
    const float step30 = speedAfterOneSecond<CarGoli_Move>("CarGoliLocation", 30);
    // The tolerance of 2 equals 0.025 s of push at this acceleration.
    EXPECT_NEAR(step60, 80.f, 2.f);  // 80 units/s² over one second
    EXPECT_NEAR(step30, step60, 2.f);  // the same steps, give or take the last one
}

TEST_F(MoversTest, SteeredProjectileFollowsItsShootersHeadingAndWaitsForItsAim) {
    GameObject& shot = world.createObject("Shot");
    Rigidbody& body = shot.addComponent<Rigidbody>();
    body.useGravity = false;
    auto& mover = shot.addComponent<ShoulderBall_Move>();
    frame(30);
    EXPECT_EQ(glm::length(body.velocity()), 0.f);  // no aim yet: no push

    GameObject& aim = world.createObject("Shoulder");
    aim.setTag("ShoulderBulletLocation");
    frame(30);
    EXPECT_EQ(mover.reference.get(), &aim);
    EXPECT_GT(body.velocity().z, 0.f);
    EXPECT_NEAR(body.velocity().x, 0.f, 1e-4f);

    // A yaw of 90 degrees turns forward from +z to +x, so the push has to show up on x.
    aim.transform().setEulerAngles({0, 90, 0});  // the shooter turns right
    frame(30);
    EXPECT_GT(body.velocity().x, 10.f);
    EXPECT_NEAR(shot.transform().eulerAngles().y, 90.f, 1e-3f);

    // A lost aim is found again by its tag.
    world.destroy(aim);
    GameObject& other = world.createObject("Shoulder2");
    other.setTag("ShoulderBulletLocation");
    frame(2);
    EXPECT_EQ(mover.reference.get(), &other);
}

class DelayedMoverTest : public CombatTest {
protected:
    // Builds a projectile at the origin and records its effect and mover for the test. The
    // rigidbody and BulletStatus go on before the mover, which sets the body kinematic and takes
    // over the hit effect as it is added: the first test sees both before any frame has run.
    GameObject& projectile() {
        effect = &asset("PowerHitFx");
        GameObject& p = body("Power", "Power");
        p.transform().setEulerAngles({0, 90, 0});
        p.addComponent<Rigidbody>();
        p.addComponent<BulletStatus>().hitEffect = ref(*effect);
        mover = &p.addComponent<DelayBulletMove>();
        return p;
    }
    GameObject* effect = nullptr;
    DelayBulletMove* mover = nullptr;
};

TEST_F(DelayedMoverTest, StillForItsDelayThenStraightAlongItsOwnFrameThenGone) {
    Ref<GameObject> p = &projectile();
    EXPECT_TRUE(p->getComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(mover->hitEffect.root.get(), effect);
    // Timeline: still at 0.95 s, released at about 1 s, then 0.9 s of flight at 20 units/s gives
    // 18 units. It is alive at 1.9 s and gone by 2.1 s.
    waitReal(0.95);
    EXPECT_NEAR(glm::length(p->transform().position()), 0.f, 1e-4f);
    waitReal(0.05);
    waitReal(0.9);
    ASSERT_TRUE(p);
    // Forward of a projectile turned 90 degrees is +x.
    EXPECT_NEAR(p->transform().position().x, 18.f, 0.7f);
    EXPECT_NEAR(p->transform().position().z, 0.f, 1e-3f);
    waitReal(0.2);
    EXPECT_FALSE(p);
    EXPECT_EQ(countNamed("PowerHitFx"), 0u);
}

TEST_F(DelayedMoverTest, AWallEndsItAtOnceWithTheHitEffectOtherContactsDoNot) {
    Ref<GameObject> p = &projectile();
    GameObject& enemy = body("Enemy", "Enemy");
    touch(*p, enemy);
    EXPECT_TRUE(p);
    // Moved off the origin so that the effect's position proves it appeared at the projectile.
    p->transform().setPosition({3, 0, 0});
    GameObject& wall = body("Wall", "Wall");
    touch(*p, wall);
    EXPECT_FALSE(p);
    GameObject* fx = world.find("PowerHitFx");
    ASSERT_TRUE(fx);
    EXPECT_NEAR(fx->transform().position().x, 3.f, 1e-4f);
    EXPECT_NEAR(fx->transform().eulerAngles().y, 90.f, 1e-3f);
}

TEST_F(DelayedMoverTest, AnExplodingProjectileDamagesWhatIsAroundTheWall) {
    Ref<GameObject> p = &projectile();
    p->getComponent<BulletStatus>()->explosionEnabled = true;
    // The target is never touched, so its loss of health can only come from the explosion.
    GameObject& e = world.createObject("Target");
    CharacterStatus& status = e.addComponent<CharacterStatus>();
    GameObject& wall = body("Wall", "Wall");
    touch(*p, wall);
    EXPECT_EQ(status.health, 70);  // the kit's area damage of 30
}

}  // namespace
}  // namespace rc::test
