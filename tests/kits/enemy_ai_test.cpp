// The enemy AI controller: chasing, firing at an interval, stopping at 0 health.
#include <gtest/gtest.h>

#include <vector>

#include "kits/character/enemy_ai.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

// Sets an enemy against objects tagged as players and checks whom it chases, when it fires and
// that it stops at zero health. Each enemy gets a bullet template whose tag lets the tests count
// shots by counting tagged objects in the world. shotFrames() turns that count into a list of
// frames by comparing it after every frame, which works because the bullets live far longer than a
// test runs.
class EnemyAITest : public WorldTest {
protected:
    EnemyAITest() {
        // The template is an asset and not an object of the world, so it does not add to the
        // bullet count itself.
        GameObject& b = world.createAsset("EnemyBullet");
        b.setTag("Goli");
        bulletTpl.root = &b;
    }
    GameObject& player(Vec3 at) {
        GameObject& p = world.createObject("Hero");
        p.setTag("Player");
        p.transform().setPosition(at);
        return p;
    }
    EnemyAIController& enemy(Vec3 at = Vec3{0.f}) {
        GameObject& e = world.createObject("Enemy");
        e.setTag("Enemy");
        e.transform().setPosition(at);
        auto& ai = e.addComponent<EnemyAIController>();
        ai.bullet = bulletTpl;
        ai.bulletLifetime = 100.f;
        return ai;
    }
    size_t bullets() const { return world.countWithTag("Goli"); }
    /// Frame numbers (counted from 1) on which a bullet left, over `frames` frames.
    std::vector<int> shotFrames(int frames) {
        std::vector<int> out;
        // Starts from the bullets already present, so only new ones are reported. Several bullets
        // in one frame would give a single entry.
        size_t seen = bullets();
        for (int i = 1; i <= frames; ++i) {
            frame();
            if (bullets() != seen) {
                out.push_back(i);
                seen = bullets();
            }
        }
        return out;
    }
    TemplateRef bulletTpl;
};

TEST_F(EnemyAITest, FiresOncePerIntervalWhileTheTargetIsInRange) {
    struct Case {
        float interval;
        int gap;  // frames between shots at 60 frames per second
    } cases[] = {{1.f, 60}, {0.5f, 30}, {0.25f, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        EnemyAIController& ai = enemy();
        ai.fireInterval = c.interval;
        ai.moveSpeed = 0.f;
        GameObject& hero = player({0, 0, 5});
        // Long enough for four shots even if the first leaves as late as frame 3: with a gap of 15
        // that is 62 frames, and shots on 3, 18, 33 and 48.
        const std::vector<int> shots = shotFrames(4 * c.gap + 2);
        ASSERT_GE(shots.size(), 4u);
        EXPECT_LE(shots[0], 3);  // as soon as the target is seen
        for (size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], c.gap) << "shot " << i;
        world.destroy(ai.gameObject());
        world.destroy(hero);
        for (GameObject* b : world.findAllWithTag("Goli")) world.destroy(*b);
        // Completes the destruction, so the next case starts without the old enemy, hero and
        // bullets.
        frame();
    }
}

TEST_F(EnemyAITest, BulletLeavesTheMuzzleAimedAtTheTarget) {
    EnemyAIController& ai = enemy();
    ai.moveSpeed = 0.f;
    GameObject& muzzle = world.createObject("Muzzle", &ai.gameObject());
    // As high as the player at y 1, so a shot aimed from the muzzle flies level along z. Aimed
    // from the enemy's own position it would tilt upwards and fail the direction check.
    muzzle.transform().setLocalPosition({0, 1, 0});
    ai.muzzle = &muzzle;
    player({0, 1, 10});
    frame(3);
    const std::vector<GameObject*> shot = world.findAllWithTag("Goli");
    ASSERT_EQ(shot.size(), 1u);
    // The template carries nothing that would move it, so the bullet still lies where it left the
    // muzzle.
    EXPECT_NEAR(glm::distance(shot[0]->transform().position(), Vec3(0, 1, 0)), 0.f, 1e-4);
    EXPECT_NEAR(glm::distance(shot[0]->transform().forward(), Vec3(0, 0, 1)), 0.f, 1e-4);
}

TEST_F(EnemyAITest, NoShotsOutOfRangeAndNoChaseOutOfSight) {
    EnemyAIController& ai = enemy();
    ai.sightRadius = 30.f;
    ai.attackRadius = 10.f;
    GameObject& hero = player({0, 0, 50});  // out of sight
    frame(60);
    EXPECT_EQ(ai.target(), nullptr);
    EXPECT_EQ(ai.transform().position(), Vec3{0.f});
    EXPECT_EQ(bullets(), 0u);

    hero.transform().setPosition({0, 0, 20});  // seen, not in range: chased, not shot at
    frame(30);
    EXPECT_EQ(ai.target(), &hero);
    EXPECT_GT(ai.transform().position().z, 0.5f);
    EXPECT_EQ(bullets(), 0u);
    frame(300);  // closes in, stops at stopDistance and shoots
    EXPECT_NEAR(ai.transform().position().z, 20.f - ai.stopDistance, 0.2f);
    EXPECT_GT(bullets(), 0u);
}

TEST_F(EnemyAITest, ChasesTheNearestPlayer) {
    EnemyAIController& ai = enemy();
    player({0, 0, 25});              // the hero's body parked while he rides
    // At distance 8 against 25, and on the opposite side, so distance has to decide and not the
    // order of creation.
    GameObject& ride = player({0, 0, -8});
    frame(3);
    EXPECT_EQ(ai.target(), &ride);
}

TEST_F(EnemyAITest, AtZeroHealthItStopsMovingAndAttacking) {
    EnemyAIController& ai = enemy();
    ai.fireInterval = 0.1f;
    player({0, 0, 12});
    frame(30);
    const size_t fired = bullets();
    ASSERT_GT(fired, 0u);
    ai.setHealth(0);  // an instant kill
    const Vec3 at = ai.transform().position();
    // At one shot per 0.1 seconds a living enemy would fire about 20 more times in these 120
    // frames.
    frame(120);
    EXPECT_EQ(bullets(), fired);
    EXPECT_EQ(ai.transform().position(), at);
    EXPECT_EQ(ai.currentHealth, 0.f);
    // Called directly, past the AI's own timing, so Fire() itself has to refuse at zero health.
    ai.Fire();  // by hand neither
    EXPECT_EQ(bullets(), fired);
}

}  // namespace
}  // namespace rc::test
