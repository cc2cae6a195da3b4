/*
 * Plays through a stunt level's checkpoint and its finish by touching triggers with the hero and
 * waiting in real time. A checkpoint touch sets a static flag, and that flag decides whether a
 * revive goes to the start or to the checkpoint. A finish touch saves the level and calls the ads
 * at once, then swaps the hero for the celebration and at last shows the panel. Both components
 * find some of their objects only after a delay, so tests run before and after that moment.
 */
#include "missions/celebration.h"
#include "missions/check_points.h"
#include "missions/mission_cmp.h"

#include "engine/media/audio_source.h"
#include "flow/level_manager.h"
#include "tests/common/play_fixture.h"

namespace rc::test {
namespace {

class CheckpointTest : public PlayTest {
protected:
    CheckpointTest() {
        // The flag is static, so a touch in one test would otherwise still count in the next; the
        // destructor clears it as well.
        Check_Points::Check1 = false;
        GameObject& start = obj("Start");
        start.setTag("First_Pos");
        start.transform().setPosition({0, 0.5f, 0});
        GameObject& half = obj("Half");
        half.setTag("Check_point");
        half.transform().setPosition({0, 0.5f, 60});
        // Turned by 90 degrees while the start is not, so that the heading too tells the two
        // places apart.
        half.transform().setEulerAngles({0, 90, 0});
        GameObject& c = trigger("checkPOint");
        cp = &c.addComponent<Check_Points>();
        cp->Checktext = &obj("Notice", false);
        cp->Checkpointsound = &obj("Sound").addComponent<AudioSource>();
        // Otherwise the sound could play by itself, and isPlaying() would say nothing about a
        // touch.
        cp->Checkpointsound->playOnAwake = false;
        frame();
    }
    ~CheckpointTest() override { Check_Points::Check1 = false; }
    // The hero is looked up some time after the start; until then Player is null and revives do
    // nothing.
    void pastTheLookUp() { waitReal(3.1); }
    Check_Points* cp = nullptr;
};

TEST_F(CheckpointTest, ARevivePutsTheHeroAtTheStartBeforeATouchAndAtTheCheckpointAfter) {
    pastTheLookUp();
    ASSERT_EQ(cp->Player.get(), hero);
    // Untouched has to come first, because nothing clears the flag between the two passes.
    for (bool touched : {false, true}) {
        SCOPED_TRACE(touched);
        if (touched) touch(*hero, cp->gameObject());
        EXPECT_EQ(Check_Points::Check1, touched);
        hero->transform().setPosition({7, -20, 30});
        // All but frozen, so the check for 1 shows that the revive itself sets time going again.
        world.setTimeScale(0.001);
        if (Check_Points::Check1) cp->GoToCheckp();
        else cp->GoToStart();
        EXPECT_EQ(world.timeScale(), 1);
        EXPECT_EQ(hero->transform().position(), touched ? (Vec3{0, 0.5f, 60}) : (Vec3{0, 0.5f, 0}));
        EXPECT_NEAR(hero->transform().eulerAngles().y, touched ? 90.f : 0.f, 1e-3f);
    }
}

TEST_F(CheckpointTest, RevivesBeforeTheHeroIsFoundDoNothing) {
    hero->transform().setPosition({7, -20, 30});
    world.setTimeScale(0.001);
    cp->GoToCheckp();
    cp->GoToStart();
    EXPECT_EQ(hero->transform().position(), (Vec3{7, -20, 30}));
    EXPECT_FALSE(cp->Player);
}

TEST_F(CheckpointTest, ASecondTouchPlaysTheSoundAgainButTheFirstHideEndsTheNotice) {
    touch(*hero, cp->gameObject());
    EXPECT_TRUE(Check_Points::Check1);
    EXPECT_TRUE(cp->Checktext->activeSelf());
    EXPECT_TRUE(cp->Checkpointsound->isPlaying());
    waitReal(0.25);
    part(*hero, cp->gameObject());
    // Stopped by hand, so that the sound heard after the second touch can come from that touch
    // alone.
    cp->Checkpointsound->Stop();
    touch(*hero, cp->gameObject());
    EXPECT_TRUE(cp->Checkpointsound->isPlaying());
    waitReal(0.25);  // half a second after the first touch
    // The second touch came at 0.25 s. Had it restarted the wait, notice and sound would last
    // until 0.75 s; the hide from the first touch ends both at 0.5 s.
    EXPECT_FALSE(cp->Checktext->activeSelf());
    EXPECT_FALSE(cp->Checkpointsound->isPlaying());
    EXPECT_TRUE(Check_Points::Check1);
}

class MissionCompleteTest : public PlayTest {
protected:
    MissionCompleteTest() {
        world.store().setInt("CurrentLevel", 63);
        world.store().setInt("CurrentItemInPlay", 2);
        GameObject& cam = obj("CarCam");
        cam.setTag("RCC_Camera");
        GameObject& show = obj("Celebration", false);
        celebration = &show.addComponent<Celebration>();
        // Robots and cars start inactive under an inactive parent, so a figure that is on later
        // was picked by the stored character, here 2.
        for (int i = 0; i < 3; ++i) {
            celebration->Player.push_back(&obj("Robot" + std::to_string(i), false, &show));
            celebration->car.push_back(&obj("Car" + std::to_string(i), false, &show));
        }
        GameObject& finish = trigger("Finish");
        mc = &finish.addComponent<MissionCmp>();
        mc->MC_P = &obj("CompletePanel", false);
        mc->Celebration = &show;
        frame();
    }
    MissionCmp* mc = nullptr;
    Celebration* celebration = nullptr;
};

TEST_F(MissionCompleteTest, TheFinishCompletesAtOnceAndShowsThePanelThreeAndAHalfSecondsLater) {
    waitReal(3.3);
    ASSERT_TRUE(mc->CarCam);
    touch(*hero, mc->gameObject());
    // The key is made from CurrentLevel, 63, and is written at the touch, before the panel is up.
    EXPECT_EQ(world.store().getInt("Level63", 0), 1);
    EXPECT_EQ(ads.bigBannerShown, 1);
    EXPECT_EQ(ads.interstitials, 1);
    // 0.95 s and 1.05 s lie on either side of the swap from hero to celebration at one second.
    waitReal(0.95);
    EXPECT_TRUE(hero->activeSelf());
    waitReal(0.1);
    EXPECT_FALSE(hero->activeSelf());
    EXPECT_FALSE(mc->CarCam->activeSelf());
    EXPECT_TRUE(mc->Celebration->activeSelf());
    EXPECT_TRUE(celebration->Player[2]->activeSelf());
    EXPECT_TRUE(celebration->car[2]->activeSelf());
    EXPECT_FALSE(celebration->Player[0]->activeSelf());
    // Adds up to 3.45 s since the touch, just short of 3.5; the next wait goes past it.
    waitReal(2.4);
    EXPECT_FALSE(mc->MC_P->activeSelf());
    waitReal(0.1);
    EXPECT_TRUE(mc->MC_P->activeSelf());
    EXPECT_EQ(world.store().getInt("Score", 0), 0);
}

TEST_F(MissionCompleteTest, AFinishBeforeTheCameraIsFoundStillEnds) {
    // Touched after a single frame, with no wait for the camera look-up. The missing camera must
    // not cut the sequence short before the panel.
    touch(*hero, mc->gameObject());
    waitReal(3.6);
    EXPECT_FALSE(hero->activeSelf());
    EXPECT_TRUE(mc->MC_P->activeSelf());
}

}  // namespace
}  // namespace rc::test
