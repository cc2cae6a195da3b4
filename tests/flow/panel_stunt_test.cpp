// The stunt scene's in-level controller, its fail zones and the level-complete button.
#include "common/stored_keys.h"
#include "game/game_registry.h"
#include "engine/media/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/services/app_services.h"
#include "flow/handler.h"
#include "flow/level_manager.h"
#include "flow/mission_complete.h"
#include "flow/mission_fail.h"
#include "missions/check_points.h"
#include "tests/common/case_names.h"
#include "tests/flow/flow_fakes.h"

namespace rc::test::flow {
namespace {

std::string rewardTag() {
    const TypeInfo* t = TypeRegistry::instance().find("RewardedVideo");
    const GlobalInfo* g = t ? t->global("Reward_Check") : nullptr;
    if (!g) return "<none>";
    const Value v = g->get();
    const auto* s = std::get_if<std::string>(&v.data);
    return s ? *s : "<none>";
}

// Builds a two-car, two-level stunt scene around a Handler and drives it by calling its methods or
// by forcing physics contacts. Tests write the store keys before build() and then run a frame,
// because the handler reads its choice of car and level when it starts.
class StuntTest : public FlowTest {
protected:
    StuntTest() {
        registerAllTypes();
        addAdObjects();
        // The checkpoint flag is static and changes which reward Revive() asks for, so it is
        // cleared both before and after each test.
        Check_Points::Check1 = false;
    }
    ~StuntTest() override {
        Check_Points::Check1 = false;
        world.setTimeScale(1);
    }
    GameObject& hidden(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.setActive(false);
        return o;
    }
    /// The stunt scene: two cars, levels 61 and 62 with a start pose and a fail zone,
    /// the panels, and the menu music. The handler starts on the first frame().
    Handler& build() {
        music = &world.createObject("Music");
        // The handler is given no pointer to this object; the tag is what marks it as the music.
        music->setTag("sound");
        music->addComponent<AudioSource>();
        handler = &world.createObject("StuntController").addComponent<Handler>();
        for (int i = 0; i < 2; ++i) {
            GameObject& car = hidden("StuntCar" + std::to_string(i));
            // The tag matters to the fail zones, which ignore a collider whose object is not the
            // player.
            car.setTag("Player");
            car.addComponent<BoxCollider>();
            handler->cars.push_back(&car);
        }
        // A level number n sits at index n - 1, so 61 and 62 fill slots 60 and 61 of the 80. The
        // other slots stay null.
        handler->Levels.resize(80);
        for (int n = 61; n <= 62; ++n) {
            GameObject& level = hidden("Level" + std::to_string(n));
            GameObject& start = world.createObject("First_Pos", &level);
            start.setTag("First_Pos");
            // The x position equals the level number, so a test can tell from the car's position
            // which level's start was used.
            start.transform().setPosition({float(n), 2, 5});
            start.transform().setEulerAngles({0, 90, 0});
            GameObject& zone = world.createObject("FailZone", &level);
            zone.addComponent<BoxCollider>().isTrigger = true;
            zone.addComponent<mission_fail>().MF = handler;
            handler->Levels[static_cast<size_t>(n - 1)] = &level;
        }
        handler->Pause_p = &hidden("PausePanel");
        handler->R_panel = &hidden("RevivePanel");
        handler->MF_panel = &hidden("FailedPanel");
        handler->Pausebtn = &world.createObject("PauseButton");
        handler->MoreGamesLink = "market://search?q=pub:Maker";
        return *handler;
    }
    GameObject& car(int i) { return *handler->cars[static_cast<size_t>(i)]; }
    GameObject& level(int n) { return *handler->Levels[static_cast<size_t>(n - 1)]; }
    BoxCollider& failZone(int n) { return *level(n).findChild("FailZone")->getComponent<BoxCollider>(); }

    Handler* handler = nullptr;
    GameObject* music = nullptr;
};

// The stored item 1 is used directly as an index into the cars, while the stored level 62 counts
// from one and means index 61. Both choices differ from the first entry, so a start that ignored
// the store would fail.
TEST_F(StuntTest, StartPutsTheChosenCarAtTheLevelStart) {
    store().setInt("CurrentItemInPlay", 1);
    store().setInt("CurrentLevel", 62);
    build();
    frame();
    EXPECT_EQ(handler->car.get(), &car(1));
    EXPECT_TRUE(car(1).activeSelf());
    EXPECT_FALSE(car(0).activeSelf());
    EXPECT_TRUE(level(62).activeSelf());
    EXPECT_FALSE(level(61).activeSelf());
    // The start pose is child 0 because build() makes it before the fail zone.
    EXPECT_EQ(handler->Pstn.get(), level(62).child(0));
    const Vec3 p = car(1).transform().position();
    EXPECT_FLOAT_EQ(p.x, 62);
    EXPECT_NEAR(car(1).transform().eulerAngles().y, 90, 0.01);
    EXPECT_FALSE(music->getComponent<AudioSource>()->enabled());
}

// Items 2 and -1 lie just outside the two cars. An unwritten level and level 81 (index 80 of 80
// slots) lie outside the levels, and for INT32_MIN even subtracting one does not fit in 32 bits.
// The 0 in the unwritten case only labels the trace.
TEST_F(StuntTest, StoredIndicesOutsideTheListsStopTheStart) {
    struct Case {
        int32_t character;
        bool levelStored;
        int32_t level;
    };
    for (const Case c : {Case{2, true, 61}, Case{-1, true, 61}, Case{0, false, 0}, Case{0, true, 81},
                         Case{0, true, INT32_MIN}}) {
        SCOPED_TRACE(std::to_string(c.character) + "/" + std::to_string(c.level));
        // Every round gets an empty store. Otherwise the case without a stored level would still
        // find the 61 written by the round before it.
        world.setStore(std::make_unique<MemoryStore>());
        store().setInt("CurrentItemInPlay", c.character);
        if (c.levelStored) store().setInt("CurrentLevel", c.level);
        build();
        frame();
        for (int i = 0; i < 2; ++i) EXPECT_FALSE(car(i).activeSelf());
        // A completed start switches the music off, so music that still plays shows that the start
        // stopped early, not merely that no car appeared.
        EXPECT_TRUE(music->getComponent<AudioSource>()->enabled());
        world.scenes().load("Impssible");
        frame();
    }
}

// The banner comes up with the pause and goes with the resume, while the pair together costs
// exactly one interstitial.
TEST_F(StuntTest, PauseSlowsTheGameToAThousandthAndResumeRestoresIt) {
    store().setInt("CurrentLevel", 61);
    build();
    frame();
    handler->pause_panel();
    EXPECT_DOUBLE_EQ(world.timeScale(), 0.001);
    EXPECT_TRUE(handler->Pause_p->activeSelf());
    EXPECT_EQ(ads.bigBannerShown, 1);
    handler->Resume();
    EXPECT_DOUBLE_EQ(world.timeScale(), 1);
    EXPECT_FALSE(handler->Pause_p->activeSelf());
    EXPECT_EQ(ads.bigBannerHidden, 1);
    EXPECT_EQ(ads.interstitials, 1);
}

TEST_F(StuntTest, ReviveAsksForTheVideoOfTheCheckpointOrTheStart) {
    for (bool touched : {false, true}) {
        SCOPED_TRACE(touched);
        // The flag is set before build() so that it already holds when the handler starts. No
        // level is written to the store, as Revive() is checked here without a chosen one.
        Check_Points::Check1 = touched;
        build();
        frame();
        handler->R_panel->setActive(true);
        handler->Pausebtn->setActive(false);
        // The scale is set to its paused value so that the check for 1 below proves that Revive()
        // restores it.
        world.setTimeScale(0.001);
        // The ad counter runs on across both rounds, so the checks compare against its value at
        // this point.
        const int videos = ads.rewarded;
        handler->Revive();
        EXPECT_EQ(rewardTag(), touched ? "ChecK_Point" : "First_Point");
        EXPECT_EQ(ads.rewarded, videos + 1);
        EXPECT_DOUBLE_EQ(world.timeScale(), 1);
        EXPECT_FALSE(handler->R_panel->activeSelf());
        EXPECT_TRUE(handler->Pausebtn->activeSelf());
        handler->WatchVideoAD();  // leaves the tag as it is
        EXPECT_EQ(rewardTag(), touched ? "ChecK_Point" : "First_Point");
        EXPECT_EQ(ads.rewarded, videos + 2);
    }
}

TEST_F(StuntTest, TheCarInAFailZoneFailsTheLevelAtOnce) {
    store().setInt("CurrentLevel", 61);
    build();
    frame();
    // The revive panel is opened first so that its closing can be seen: failing replaces it with
    // the failed panel.
    handler->R_panel->setActive(true);
    ASSERT_TRUE(world.physics().forceContactBegin(*car(0).getComponent<BoxCollider>(), failZone(61)));
    frame(2);  // the contact begins on the next physics step
    EXPECT_TRUE(handler->MF_panel->activeSelf());
    EXPECT_FALSE(handler->R_panel->activeSelf());
    EXPECT_EQ(ads.bigBannerShown, 1);
    EXPECT_EQ(ads.interstitials, 1);
}

// Covers two separate conditions: first an untagged object touches the zone, then the player
// touches a zone with no handler. Neither may open the failed panel.
TEST_F(StuntTest, OnlyThePlayerFailsInAFailZone) {
    store().setInt("CurrentLevel", 61);
    build();
    frame();
    GameObject& rock = world.createObject("Rock");
    Collider& body = rock.addComponent<BoxCollider>();
    frame();
    ASSERT_TRUE(world.physics().forceContactBegin(body, failZone(61)));
    frame(2);
    EXPECT_FALSE(handler->MF_panel->activeSelf());
    // The next contact is made by the tagged car, so the missing handler is the only thing left
    // that can keep the level from failing.
    level(61).findChild("FailZone")->getComponent<mission_fail>()->MF = nullptr;
    ASSERT_TRUE(world.physics().forceContactBegin(*car(0).getComponent<BoxCollider>(), failZone(61)));
    frame(2);
    EXPECT_FALSE(handler->MF_panel->activeSelf());
}

// One way out of the level: `op` is the handler method called by name, and the remaining fields
// are the scene asked for and the state left behind. `musicBack` tells whether the music plays
// again after the start has silenced it.
struct LeaveCase {
    const char* name;
    const char* op;
    const char* scene;
    int32_t levelSelection;
    int32_t kelvo;  // -1: not written
    bool musicBack;
    double timeScaleAfter;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class StuntLeaveTest : public StuntTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(StuntLeaveTest, LeavesForItsSceneAndClearsTheCheckpoint) {
    const LeaveCase& c = GetParam();
    store().setInt("CurrentLevel", 61);
    store().setInt("LevelSelection", c.levelSelection);
    build();
    frame();
    // The checkpoint and the paused scale are set after the start, so what is read below is the
    // work of the called method alone.
    Check_Points::Check1 = true;
    world.setTimeScale(0.001);
    ASSERT_TRUE(callOp(*handler, c.op));
    EXPECT_FALSE(Check_Points::Check1);
    EXPECT_DOUBLE_EQ(world.timeScale(), c.timeScaleAfter);
    EXPECT_EQ(music->getComponent<AudioSource>()->enabled(), c.musicBack);
    EXPECT_EQ(store().getInt("CurrentLevel"), 61);
    // Asking for the key itself tells "never written" apart from a stored zero.
    if (c.kelvo < 0) EXPECT_FALSE(store().hasKey("LevelKelvo"));
    else EXPECT_EQ(store().getInt("LevelKelvo"), c.kelvo);
    EXPECT_EQ(ads.bigBannerHidden, 1);
    EXPECT_EQ(ads.interstitials, 1);
    EXPECT_EQ(loadedScene(), c.scene);
}

// Only Home brings the music back. NextLevel leaves the time scale as it found it, hence 0.001,
// while the other two reset it to 1. It writes LevelKelvo when LevelSelection is 4 and writes
// nothing when it is 2.
INSTANTIATE_TEST_SUITE_P(
    Buttons, StuntLeaveTest,
    ::testing::Values(LeaveCase{"restart", "Restart", "Impssible", 4, -1, false, 1},
                      LeaveCase{"home", "Home", "LoadingMainMenu", 4, -1, true, 1},
                      LeaveCase{"nextLevel", "NextLevel", "LoadingLevelManager", 4, 4, false, 0.001},
                      LeaveCase{"nextLevelOtherMode", "NextLevel", "LoadingLevelManager", 2, -1, false, 0.001}),
    caseName<LeaveCase>);

TEST_F(StuntTest, MoreGamesOpensTheMakersPage) {
    build();
    frame();
    handler->MoreGames();
    EXPECT_EQ(ads.bigBannerHidden, 1);
    // The cast is to a reference, so it throws if the world holds another kind of link opener.
    auto& opener = dynamic_cast<RecordingLinkOpener&>(world.app().linkOpener());
    // This has to stop the test, because back() on an empty list is undefined.
    ASSERT_FALSE(opener.opened().empty());
    EXPECT_EQ(opener.opened().back(), "market://search?q=pub:Maker");
}

// The flag goes to the level being played, 64, and not to the one after it. The button's component
// works from the store alone, so no handler is built.
TEST_F(StuntTest, LevelCompleteButtonFlagsTheLevelAndGoesToTheFirstScene) {
    store().setInt("CurrentLevel", 64);
    world.createObject("Button").addComponent<missionComplete>().LevelComplete();
    EXPECT_EQ(store().getInt(keys::LevelOpen.name(64)), 1);
    EXPECT_EQ(loadedScene(), "MainMenu");
}

}  // namespace
}  // namespace rc::test::flow
