// The level loading scene with its first-run tutorial, the bar loading scenes
// and the tutorial's climbing hints.
#include "engine/media/mesh_renderer.h"
#include "engine/media/particle_system.h"
#include "engine/physics/physics.h"
#include "flow/gameplayscene.h"
#include "flow/level_manager.h"
#include "flow/loading_handler.h"
#include "flow/loading_handling.h"
#include "flow/tutorial_climb_hints.h"
#include "kits/character/climbing_action.h"
#include "tests/flow/flow_fakes.h"

namespace rc::test::flow {
namespace {

// Seconds per frame at 60 frames a second. The time checks below use it as the step of one frame()
// call and as their tolerance.
constexpr double kFrame = 1.0 / 60;

// Tests call buildLoading() themselves, because the pointers below stay null until then. A second
// call points them at a new set of objects.
class LoadingTest : public FlowTest {
protected:
    // Objects start inactive by default, so a later check that one is active proves the code under
    // test showed it. Passing true makes one that has to be hidden instead.
    GameObject& hidden(const std::string& name, GameObject* parent = nullptr, bool active = false) {
        GameObject& o = world.createObject(name, parent);
        o.setActive(active);
        return o;
    }
    /// Builds "Loading": the handler, the plain screen, the tutorial with its goal.
    void buildLoading() {
        GameObject& h = world.createObject("LoadingHandler");
        handler = &h.addComponent<loading_handler>();
        plain = &hidden("LoadingCanvas");
        tutorial = &hidden("Tutorial");
        handler->TutorialWindow = tutorial;
        handler->canvas = plain;
        hero = &world.createObject("Hero", tutorial);
        hero->setTag("Player");
        heroBody = &hero->addComponent<SphereCollider>();
        goal = &world.createObject("Goal", tutorial);
        goal->addComponent<MeshRenderer>();
        goalZone = &goal->addComponent<SphereCollider>();
        goalZone->isTrigger = true;
        // Shifts the zone 50 units along z from its object, to keep it away from the hero. The
        // contact is then made on purpose by reachGoal().
        goalZone->center = {0, 0, 50};
        marker = &goal->addComponent<Gameplayscene>();
        GameObject& fx = world.createObject("Effect", goal);
        marker->MC = &fx.addComponent<ParticleSystem>();
        // Without this the effect could start by itself, and isPlaying() would say nothing about
        // the goal.
        marker->MC->playOnAwake = false;
        marker->canvas = &hidden("EndCanvas", tutorial);
        marker->GoodJobText = &hidden("GoodJobText", tutorial);
        marker->SwimTextOff = &hidden("SwimTextOff", tutorial, true);
    }
    /// Runs frames until a scene load happens (at most `limit` s); the game time it took.
    double untilLoad(double limit, std::string& scene) {
        const double from = world.time().time;
        // Compares load counts and not scene names, so loading a scene with the same name as the
        // current one is noticed too.
        const uint64_t before = world.scenes().loadCount();
        while (world.time().time - from < limit) {
            frame();
            if (world.scenes().loadCount() > before) {
                scene = world.scenes().activeScene();
                return world.time().time - from;
            }
        }
        // An empty name tells the caller that time ran out, since the returned limit alone could
        // also be a late load.
        scene.clear();
        return limit;
    }
    /// Forces the hero into the goal; runs frames until a physics step has seen it.
    void reachGoal() {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(world.physics().forceContactBegin(*heroBody, *goalZone));
        // A frame need not contain a physics step, so the loop waits for the step counter to move
        // instead of running one frame.
        const uint64_t steps = world.time().fixedStepCount;
        while (world.time().fixedStepCount == steps) frame();
    }

    loading_handler* handler = nullptr;
    GameObject *plain = nullptr, *tutorial = nullptr, *hero = nullptr, *goal = nullptr;
    SphereCollider *heroBody = nullptr, *goalZone = nullptr;
    Gameplayscene* marker = nullptr;
};

TEST_F(LoadingTest, FirstRunPlaysTheTutorialAndTheGoalLoadsTheLevelAbout2_6sLater) {
    buildLoading();
    LevelManager::levelMode = 4;
    // 30 frames are 0.5 s, the delay after which a run without the tutorial loads its level. No
    // load pending here shows that the tutorial is not on that timer.
    frame(30);
    EXPECT_TRUE(tutorial->activeSelf());
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_FALSE(world.scenes().loadPending());

    reachGoal();
    const double reached = world.time().time;
    EXPECT_FALSE(goal->getComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(marker->MC->isPlaying());
    EXPECT_TRUE(marker->GoodJobText->activeSelf());
    EXPECT_FALSE(marker->SwimTextOff->activeSelf());
    // Reaching the goal does not yet mark the tutorial as done; the key is there only by the time
    // the level has loaded.
    EXPECT_FALSE(world.store().hasKey("Tutorial"));
    waitReal(1.9);
    EXPECT_TRUE(marker->canvas->activeSelf());
    EXPECT_FALSE(marker->MC->isPlaying());
    std::string scene;
    untilLoad(2, scene);
    EXPECT_EQ(scene, "Impssible");
    // Measured from the goal, so it includes the 1.9 s already waited; about 0.7 s of the 2.6 s is
    // left for untilLoad().
    EXPECT_NEAR(world.time().time - reached, 2.6, 0.1);
    EXPECT_EQ(world.store().getInt("Tutorial"), 1);
}

TEST_F(LoadingTest, OnlyThePlayerReachesTheGoal) {
    buildLoading();
    frame();
    // The contact itself still happens. Only the tag differs, so the tag must be what decides.
    hero->setTag("Untagged");
    reachGoal();
    EXPECT_TRUE(goal->getComponent<MeshRenderer>()->enabled());
    std::string scene;
    // 3 s is longer than the 2.6 s a real goal needs, so the empty name means that no load was
    // started.
    untilLoad(3, scene);
    EXPECT_EQ(scene, "");
}

TEST_F(LoadingTest, SkippingLoadsTheLevelHalfASecondLater) {
    buildLoading();
    frame(10);
    handler->SkipButton();
    // Skipping stores the key at once, before the level loads, and shows the plain screen while
    // the tutorial object stays active.
    EXPECT_EQ(world.store().getInt("Tutorial"), 1);
    EXPECT_TRUE(plain->activeSelf());
    EXPECT_TRUE(tutorial->activeSelf());
    std::string scene;
    EXPECT_NEAR(untilLoad(2, scene), 0.5, 2 * kFrame);
    EXPECT_EQ(scene, "GamePlay");
}

TEST_F(LoadingTest, LaterRunsSkipTheTutorialAndLoadTheSceneOfTheMode) {
    // Only modes 3 and 4 have scenes of their own; the others tried here, the negative one
    // included, fall back to "GamePlay".
    const std::pair<int32_t, const char*> cases[] = {{0, "GamePlay"},   {1, "GamePlay"},  {2, "GamePlay"},
                                                     {3, "GraveScene"}, {4, "Impssible"}, {-7, "GamePlay"}};
    for (auto [mode, expected] : cases) {
        SCOPED_TRACE(mode);
        world.store().setInt("Tutorial", 1);
        LevelManager::levelMode = mode;
        buildLoading();
        frame();
        EXPECT_FALSE(tutorial->activeSelf());
        EXPECT_TRUE(plain->activeSelf());
        std::string scene;
        // The frame() above has already used one frame of the delay, so it is added back: about
        // 0.483 + 0.017 = 0.5 s.
        EXPECT_NEAR(untilLoad(2, scene) + kFrame, 0.5, 2 * kFrame);
        EXPECT_EQ(scene, expected);
    }
}

class BarLoadingTest : public FlowTest {
protected:
    // With `filled` false nothing drives the bar, and the fill amount stays where the test puts
    // it.
    LoadingHandling& build(bool filled) {
        addAdObjects();
        GameObject& bar = world.createObject("LoadingBar");
        Image& img = bar.addComponent<Image>();
        img.fillAmount = 0.f;
        if (filled) {
            auto& fill = bar.addComponent<LoadingBarFill>();
            fill.bar = &img;
        }
        auto& loading = world.createObject("LoadingHandling").addComponent<LoadingHandling>();
        loading.next_sceneName = "LevelSelection";
        loading.loading_img = &img;
        return loading;
    }
};

TEST_F(BarLoadingTest, TheFullBarLoadsTheNextSceneAfterAboutTwoSeconds) {
    build(true);
    double took = 0;
    // The 5 s cap ends the loop if the scene never loads; the checks below then fail instead of
    // the test hanging.
    while (world.scenes().loadCount() == 0 && took < 5) {
        frame();
        took += kFrame;
    }
    EXPECT_EQ(world.scenes().activeScene(), "LevelSelection");
    EXPECT_NEAR(took, 1.9, 0.1);
    EXPECT_EQ(ads.bigBannerShown, 1);
    EXPECT_GE(ads.bigBannerHidden, 1);
}

TEST_F(BarLoadingTest, ABarThatNeverFillsNeverLeaves) {
    LoadingHandling& loading = build(false);
    // Nearly full is not enough: at 0.94 the scene stays and the banner is not hidden, even after
    // 5 s.
    loading.loading_img->fillAmount = 0.94f;
    waitReal(5);
    EXPECT_EQ(world.scenes().loadCount(), 0u);
    EXPECT_EQ(ads.bigBannerHidden, 0);
    // With no image to read, the component has to get through its updates and still load nothing.
    loading.loading_img = nullptr;
    waitReal(1);
    EXPECT_EQ(world.scenes().loadCount(), 0u);
}

class ClimbHintsTest : public FlowTest {
protected:
    ClimbHintsTest() {
        hero = &world.createObject("Hero");
        climb = &hero->addComponent<ClimbingAction>();
        hints = &hero->addComponent<TutorialClimbHints>();
        // Each entry pairs the address of a field with an object name and a starting state. The
        // two that start inactive are shown during the climb; the others start visible.
        for (auto [field, name, active] :
             {std::tuple{&hints->JumpClimb, "JumpClimb", false}, {&hints->CityCar, "CityCar", false},
              {&hints->Building, "Building", true}, {&hints->TouchBuilidingText, "TouchBuilidingText", true},
              {&hints->BuildingHand, "BuildingHand", true}, {&hints->JoystickHand, "JoystickHand", true},
              {&hints->Joysticktext, "Joysticktext", true}}) {
            GameObject& o = world.createObject(name);
            o.setActive(active);
            *field = &o;
        }
        hints->CityCar->transform().setPosition({3, 1, 40});
        // The sticks are assigned to no field of the hints; their tags are the only link.
        for (const char* tag : {"JoyStick1", "JoyStick2"}) {
            GameObject& stick = world.createObject(tag);
            stick.setTag(tag);
            sticks.push_back(&stick.addComponent<Image>());
        }
        // Runs one frame so that the components are started before a test calls them.
        frame();
    }
    GameObject* hero = nullptr;
    ClimbingAction* climb = nullptr;
    TutorialClimbHints* hints = nullptr;
    std::vector<Image*> sticks;
};

TEST_F(ClimbHintsTest, ClimbBeginHidesTheBuildingHintThenTheJoystickHint) {
    climb->ClimbBegin();
    EXPECT_TRUE(climb->isClimbing);
    EXPECT_FALSE(hints->TouchBuilidingText->activeSelf());
    EXPECT_FALSE(hints->BuildingHand->activeSelf());
    EXPECT_TRUE(hints->JoystickHand->activeSelf());
    // The hints change between 2.4 s and 2.6 s after the climb begins, so the two waits bracket
    // the moment.
    waitReal(2.4);
    EXPECT_TRUE(hints->JoystickHand->activeSelf());
    EXPECT_FALSE(hints->JumpClimb->activeSelf());
    waitReal(0.2);
    EXPECT_FALSE(hints->JoystickHand->activeSelf());
    EXPECT_FALSE(hints->Joysticktext->activeSelf());
    EXPECT_TRUE(hints->JumpClimb->activeSelf());
    for (Image* s : sticks) EXPECT_FALSE(s->enabled());
}

TEST_F(ClimbHintsTest, ClimbEndRemovesTheBuildingAndPutsTheHeroBeforeTheCar) {
    climb->ClimbBegin();
    // Waits past the change of hints, so JumpClimb is showing and its hiding below is a real
    // change.
    waitReal(3);
    climb->ClimbEnd();
    EXPECT_FALSE(climb->isClimbing);
    EXPECT_FALSE(hints->JumpClimb->activeSelf());
    EXPECT_TRUE(hints->CityCar->activeSelf());
    const Vec3 p = hero->transform().position();
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 1);
    // The hero takes the car's x and y but stops 7.5 short of it in z: 40 - 7.5 = 32.5.
    EXPECT_FLOAT_EQ(p.z, 32.5f);
    // The building is destroyed, not just hidden; its reference tests false once a frame has
    // passed.
    frame();
    EXPECT_FALSE(hints->Building);
}

TEST_F(ClimbHintsTest, AClimbEndWithoutTheBuildingStopsThere) {
    world.destroy(*hints->Building);
    // Lets the destruction take effect before the climb starts.
    frame();
    climb->ClimbBegin();
    climb->ClimbEnd();
    // ClimbEnd() gets no further than the absent building: the car stays hidden and the hero is
    // not moved.
    EXPECT_FALSE(hints->CityCar->activeSelf());
    EXPECT_FLOAT_EQ(hero->transform().position().z, 0);
}

}  // namespace
}  // namespace rc::test::flow
