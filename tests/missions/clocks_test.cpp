/*
 * Checks the two mission clocks, the bomb's fuse and the bonus countdown, and the defusing that
 * stops the fuse. A clock is built inactive, wired up, then activated, after which frames run its
 * time down and its end hides the controls in use and shows a panel. What gets hidden depends on
 * the stored character and car and on static vehicle numbers. Defusing works from the other side:
 * the bomb's trigger deactivates the clock's object, and timed steps then show and remove the
 * notice.
 */
#include "missions/bomb_diffused.h"
#include "missions/mission_clock.h"

#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/ui/text.h"
#include "tests/common/play_fixture.h"

namespace rc::test {
namespace {

TEST(ClockText, MinutesAndSecondsWithAtLeastTwoDigits) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut, not rounded, so 59.99 stays at 00:59. Minutes do not roll over into
    // hours: 6000 / 60 gives 100, with three digits. Negative and NaN both read as zero.
    for (Case c : {Case{120, "02:00"}, {29.5f, "00:29"}, {0, "00:00"}, {-3, "00:00"}, {59.99f, "00:59"},
                   {61, "01:01"}, {6000, "100:00"}, {std::numeric_limits<float>::quiet_NaN(), "00:00"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(MissionClock::clockText(c.seconds), c.text);
    }
    // Infinity has no sensible reading, so the test asks just for some text.
    EXPECT_FALSE(MissionClock::clockText(std::numeric_limits<float>::infinity()).empty());
}

class ClockTest : public PlayTest {
protected:
    ClockTest() {
        world.store().setInt("CurrentItemInPlay", 1);
        world.store().setInt("CurrentCarInPlay", 0);
        carCanvases = &obj("CarCanvases");
        carCanvases->setTag("CarCanvases");
    }
    // Wires the fields both clocks share. The object stays inactive, so no time runs until the
    // test activates it.
    template <class C>
    C& clock(const std::string& name) {
        GameObject& o = obj(name, false);
        C& c = o.addComponent<C>();
        c.timertext = &obj(name + "Text").addComponent<Text>();
        c.PlayerCanvas = &obj("PlayerCanvas");
        c.Healthshowing = &obj("Health");
        c.cars = {&obj("Car0")};
        c.BatRedCanvas = &obj("BatRedCanvas");
        c.wheelchairCanvas = &obj("WheelchairCanvas");
        c.FlyCarCanvas = &obj("FlyCarCanvas");
        c.BatYellowCanvas = &obj("BatYellowCanvas");
        c.FlyChairCanvas = &obj("FlyChairCanvas");
        return c;
    }
    BombMissionCoinsTimer& bomb() {
        auto& b = clock<BombMissionCoinsTimer>("BombTimer");
        b.MFPanel = &obj("FailedPanel", false);
        b.Timer_Image = &obj("TimerImage");
        b.minimapoff = &obj("Map");
        b.BlastSound = &obj("Blast").addComponent<AudioSource>();
        b.BlastSound->playOnAwake = false;
        // The hero sits at index 1 to match the stored character; a clock that took the first
        // entry would get "Other".
        b.Players = {&obj("Other"), hero};
        return b;
    }
    GameObject* carCanvases = nullptr;
};

TEST_F(ClockTest, TheFuseShowsTwentyNineAfterItsFirstFrameAndFailsOneFrameAfterZero) {
    auto& b = bomb();
    b.timevalue = 30;
    b.gameObject().setActive(true);
    frame();
    // One frame takes about 0.02 s off the 30, and 29.98 is cut to 29.
    EXPECT_EQ(b.timertext->text, "00:29");
    EXPECT_EQ(b.Player.get(), hero);
    EXPECT_EQ(b.Car.get(), b.cars[0].get());
    while (b.timevalue > 0) frame();
    EXPECT_EQ(b.timertext->text, "00:00");
    // The frame that reaches zero just shows 00:00; the failure follows in the next one.
    EXPECT_FALSE(b.MFPanel->activeSelf());
    frame();
    EXPECT_TRUE(b.MFPanel->activeSelf());
    // Exactly zero, so the overshoot of the last frame is not kept.
    EXPECT_EQ(b.timevalue, 0);
    EXPECT_TRUE(b.BlastSound->isPlaying());
    EXPECT_FALSE(hero->activeSelf());
    EXPECT_FALSE(b.PlayerCanvas->activeSelf());
    EXPECT_FALSE(joysticksOn());
    EXPECT_TRUE(b.Car->activeSelf());  // on foot: the car stays
    EXPECT_FALSE(b.Timer_Image->activeSelf());
    EXPECT_FALSE(b.minimapoff->activeSelf());
    EXPECT_FALSE(b.Healthshowing->activeSelf());
}

TEST_F(ClockTest, AFuseOutDuringARideHidesTheRideAndTheFormHeldBefore) {
    auto& b = bomb();
    b.timevalue = 0.5f;
    SpidoEnvironmentCars::vehicleNumber = 1;  // got into the car, then onto the yellow bat
    Flying_YelloBat_Button::VehNum = 5;
    b.gameObject().setActive(true);
    waitReal(0.6);
    EXPECT_TRUE(b.MFPanel->activeSelf());
    EXPECT_FALSE(b.BatYellowCanvas->activeSelf());
    EXPECT_FALSE(b.Car->activeSelf());
    EXPECT_FALSE(carCanvases->activeSelf());
    // The red bat was not in use, so its canvas stays, and so does the hero, who is hidden when
    // the fuse ends on foot.
    EXPECT_TRUE(b.BatRedCanvas->activeSelf());
    EXPECT_TRUE(hero->activeSelf());
    frame(2);  // it goes on every frame: the car controls are no longer found
    EXPECT_TRUE(b.MFPanel->activeSelf());
}

TEST_F(ClockTest, ADefusedBombStopsTheClockForGood) {
    auto& b = bomb();
    b.gameObject().setActive(true);
    GameObject& bombObj = trigger("Bomb");
    auto& d = bombObj.addComponent<BombDiffused>();
    GameObject& man = obj("Manwithbomb", false);
    man.addComponent<Animator>();
    d.Manwithbomb = &man;
    GameObject& defuser = obj("Defuser1");
    defuser.addComponent<Animator>();
    // The defuser is chosen by the stored character, 1, hence the second entry.
    d.Mananimations = {&obj("Defuser0"), &defuser};
    d.Enemies = &obj("Enemies", false);
    d.Bombdiffusepanel = &obj("Defused", false);
    d.Timer = &b.gameObject();
    // The bomb's object is destroyed further down and its component d with it, so what is checked
    // after that needs references of its own.
    Ref<GameObject> bombRef = &bombObj;
    Ref<GameObject> notice = d.Bombdiffusepanel;
    waitReal(1);
    EXPECT_TRUE(man.activeSelf());

    touch(*hero, bombObj);
    const std::string shown = b.timertext->text;
    EXPECT_EQ(defuser.getComponent<Animator>()->state, "Take 001");
    // With the collider off, another touch cannot start the defusing again.
    EXPECT_FALSE(bombObj.getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(d.Enemies->activeSelf());
    EXPECT_FALSE(b.gameObject().activeSelf());
    // 2.45 s and 2.55 s lie on either side of the notice's start at 2.5 s; the wait after them
    // ends at 5.05 s, when notice and bomb are gone.
    waitReal(2.45);
    EXPECT_FALSE(d.Bombdiffusepanel->activeSelf());
    waitReal(0.1);
    EXPECT_TRUE(d.Bombdiffusepanel->activeSelf());
    waitReal(2.5);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_FALSE(bombRef);
    waitReal(40);
    EXPECT_EQ(b.timertext->text, shown);
    EXPECT_FALSE(b.MFPanel->activeSelf());
    // The figure went 20 s after the start although the bomb was gone by then.
    EXPECT_FALSE(man.activeSelf());
}

TEST_F(ClockTest, TheBonusClockCompletesTheLevelAndKeepsTheHeroInView) {
    auto& c = clock<BonusMissionTimer>("BonusTimer");
    c.MCPanel = &obj("CompletePanel", false);
    c.Mini_Map = &obj("MiniMap");
    EXPECT_EQ(c.timevalue, 120);
    c.timevalue = 1;
    c.gameObject().setActive(true);
    world.setTimeScale(0.5);  // paused a little: the clock runs slower
    // One second of clock at half speed takes two real ones: 1.9 is too early and 2.1 is enough.
    waitReal(1.9);
    EXPECT_FALSE(c.MCPanel->activeSelf());
    waitReal(0.2);
    EXPECT_TRUE(c.MCPanel->activeSelf());
    EXPECT_FALSE(c.PlayerCanvas->activeSelf());
    EXPECT_FALSE(joysticksOn());
    // Unlike a failed fuse on foot, a completed bonus level leaves the hero visible.
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_FALSE(c.Healthshowing->activeSelf());
    EXPECT_FALSE(c.Mini_Map->activeSelf());
}

}  // namespace
}  // namespace rc::test
