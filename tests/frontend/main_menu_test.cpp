// The main menu: its start and per-frame work, the dialogs, mute and volume, the
// car-control choice, the loading cover, the dialog reveal, the hero show, the
// daily-reward booking and the objects kept across scene loads.
#include <limits>

#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/services/app_services.h"
#include "engine/services/device_clock.h"
#include "engine/services/log.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frontend/animationsetting.h"
#include "frontend/exit_setting.h"
#include "frontend/handling.h"
#include "frontend/integration_daily_rewards.h"
#include "frontend/persistent.h"
#include "frontend/score_daily_rewards.h"
#include "kits/car/car_controller.h"
#include "kits/daily_rewards/daily_rewards.h"
#include "tests/flow/flow_fakes.h"
#include "tests/frontend/frontend_helpers.h"

namespace rc::test::flow {
namespace {

// Drives the menu classes frame by frame in a hand-built world and reads back visibility flags,
// store keys, ad counters and the app state. The usual order is menu(), which wires a Handling,
// then frame(), which starts it, then the operation under test. The fixtures for the dialog
// reveal, the hero show and the reward booking build on MainMenuTest, while KeepAliveTest defines
// small scenes of its own and loads them in turn. The mute flag, the loading-bar flag and the
// car-control scheme are static members shared by all menus, so they carry over from one menu to
// the next.
class MainMenuTest : public FlowTest {
protected:
    MainMenuTest() {
        addAdObjects();
        music = &world.createObject("Music");
        music->setTag("sound");
        // A volume other than 1, so that reading 1 after the first frame proves the menu wrote it.
        music->addComponent<AudioSource>().volume = 0.3f;
    }
    ~MainMenuTest() override {
        // Statics outlive the world of a test. The loading-cover test ends with NeedBar false, and
        // without this reset a later test's menu would drop its cover on the first frame.
        Handling::vloume = true;
        Handling::NeedBar = true;
        CarController::mobileController = 0;
    }
    GameObject& hidden(const std::string& name) { return hiddenObject(world, name); }
    /// A menu with every setting wired; it starts on the next frame.
    Handling& menu() {
        Handling& h = world.createObject("MenuController").addComponent<Handling>();
        h.Score = &world.createObject("Coins").addComponent<Text>();
        h.RateUsPanel = &hidden("RateUsPanel");
        h.RateExitPanel = &hidden("RateExitPanel");
        h.ExitPanel = &hidden("ExitPanel");
        h.BackgroundImage = &world.createObject("BackgroundImage");
        h.LoadingImage = &world.createObject("LoadingImage");
        // `bar` follows the newest menu: a test that calls menu() twice fills the second one's
        // bar.
        bar = &h.LoadingImage->addComponent<Image>();
        bar->fillAmount = 0.f;
        // These two panels start visible, unlike the dialogs, so the operations that hide them
        // have something to change.
        h.CPPanel = &world.createObject("CPPanel");
        h.CP_Panel = &world.createObject("CP_Panel");
        h.dailyrewarbtn = &hidden("Calendar");
        h.SettingPanel = &hidden("SettingPanel");
        h.Volume_Slider = &world.createObject("Slider").addComponent<Slider>();
        h.Volume_Slider->value = 0.5f;
        h.rateLink = "market://details?id=game";
        h.moreAppsLink = "https://example.com/developer";
        return h;
    }
    float musicVolume() const { return music->getComponent<AudioSource>()->volume; }
    GameObject* music = nullptr;
    Image* bar = nullptr;
};

TEST_F(MainMenuTest, StartHidesTheBigBannerAndResetsMusicAndCoins) {
    store().setInt("Score", 1234);
    Handling& h = menu();
    frame();
    EXPECT_EQ(ads.bigBannerHidden, 1);
    // menu() leaves Volume unset; the menu finds the music by itself, and "sound" is the tag the
    // fixture gave it.
    EXPECT_EQ(h.Volume.get(), music);
    EXPECT_FLOAT_EQ(musicVolume(), 1.f);
    EXPECT_TRUE(world.app().keepScreenAwake());
    EXPECT_EQ(h.Score->text, "1234");
    EXPECT_FLOAT_EQ(h.Volume_Slider->value, 1.f);

    store().setInt("Score", 1300);  // coins earned while the menu is open show at once
    // At start the slider and the music were both put to 1. From then on the slider leads, and its
    // 0.25 is the music volume once the next frame has run.
    h.Volume_Slider->setValue(0.25f);
    frame();
    EXPECT_EQ(h.Score->text, "1300");
    EXPECT_FLOAT_EQ(musicVolume(), 0.25f);
}

TEST_F(MainMenuTest, ExitShowsTheRateDialogUntilThePlayerHasRated) {
    Handling& h = menu();
    frame();
    h.exit();
    EXPECT_TRUE(h.RateUsPanel->activeSelf());
    EXPECT_FALSE(h.ExitPanel->activeSelf());

    // exit() chooses its dialog by the stored "rated" value. rate_yes() stores 1, so the second
    // exit() below opens the exit dialog instead of the rate dialog.
    h.rate_yes();
    EXPECT_FALSE(h.RateUsPanel->activeSelf());
    EXPECT_EQ(store().getInt("rated"), 1);
    EXPECT_EQ(world.app().lastOpened(), "market://details?id=game");

    h.exit();
    EXPECT_TRUE(h.ExitPanel->activeSelf());
    EXPECT_FALSE(h.RateUsPanel->activeSelf());
}

TEST_F(MainMenuTest, WaysOutOfTheExitDialogHandleTheBigBanner) {
    Handling& h = menu();
    frame();
    // Clears the hide counted at start-up. The counts below then add up from zero: two shows from
    // the rate operations, two hides from exit_no() and exit_yes().
    ads = {};
    h.rate_no_exit();
    EXPECT_EQ(ads.bigBannerShown, 1);
    EXPECT_TRUE(h.ExitPanel->activeSelf());
    h.rate_exit();
    EXPECT_EQ(ads.bigBannerShown, 2);
    EXPECT_TRUE(h.RateExitPanel->activeSelf());
    EXPECT_TRUE(h.ExitPanel->activeSelf());  // the open dialog stays

    h.exit_no();
    EXPECT_EQ(ads.bigBannerHidden, 1);
    EXPECT_FALSE(h.ExitPanel->activeSelf());
    EXPECT_FALSE(world.app().quitRequested());
    h.exit_yes();
    EXPECT_EQ(ads.bigBannerHidden, 2);
    EXPECT_TRUE(world.app().quitRequested());
}

TEST_F(MainMenuTest, ExitYesWithoutTheBigBannerObjectStopsBeforeQuitting) {
    Handling& h = menu();
    frame();
    world.destroy(*world.find("BigBannerAd"));
    frame();
    // Hiding the banner comes before the quit request, and with its object gone exit_yes() does
    // not get as far as quitting.
    h.exit_yes();
    EXPECT_FALSE(world.app().quitRequested());
}

TEST_F(MainMenuTest, MasterMuteTogglesAndOutlivesTheMenu) {
    Handling& h = menu();
    frame();
    h.VolumeHandler();
    EXPECT_FLOAT_EQ(world.masterVolume, 0.f);
    EXPECT_FALSE(Handling::vloume);
    world.destroy(h.gameObject());  // the state is the class's, not the menu's
    frame();
    Handling& again = menu();
    frame();
    // The new menu continues from the muted state, so this call unmutes. With a flag per menu it
    // would mute again and leave the volume at 0.
    again.VolumeHandler();
    EXPECT_FLOAT_EQ(world.masterVolume, 1.f);
    EXPECT_TRUE(Handling::vloume);
}

TEST_F(MainMenuTest, CarControlSchemeTakesOnlyKnownIndices) {
    Handling& h = menu();
    frame();
    // The cases run in order on one menu and `scheme` is the value expected after the call. Index
    // 2 is taken; 4, -1 and the smallest int are refused and leave 2 standing; 3 and 0 are taken
    // again.
    struct Case {
        int32_t index;
        int32_t scheme;
    } cases[] = {{2, 2}, {4, 2}, {-1, 2}, {std::numeric_limits<int32_t>::min(), 2}, {3, 3}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Calls the operation by name with a wrapped argument, so its registration is exercised as
        // well as its range check.
        callOp(h, "SetMobileController", Value(c.index));
        EXPECT_EQ(CarController::mobileController, c.scheme);
    }
}

TEST_F(MainMenuTest, LoadingCoverHidesWhenFullAndOnEveryLaterVisit) {
    Handling& h = menu();
    frame();
    // Just below full must not count as full: the cover goes at 1, not at a rounded 0.999.
    bar->fillAmount = 0.999f;
    frame();
    EXPECT_TRUE(h.BackgroundImage->activeSelf());
    EXPECT_TRUE(Handling::NeedBar);
    bar->fillAmount = 1.f;
    frame();
    EXPECT_FALSE(h.BackgroundImage->activeSelf());
    EXPECT_FALSE(h.LoadingImage->activeSelf());
    EXPECT_FALSE(Handling::NeedBar);

    world.destroy(h.gameObject());
    frame();
    Handling& later = menu();  // the bar is empty again
    // NeedBar is still false from the first menu, so one frame hides the cover although this bar
    // stands at 0.
    frame();
    EXPECT_FALSE(later.BackgroundImage->activeSelf());
    EXPECT_FALSE(later.LoadingImage->activeSelf());
}

TEST_F(MainMenuTest, PanelOperationsAndAdCalls) {
    Handling& h = menu();
    frame();
    ads = {};
    h.SettingPnl();
    EXPECT_TRUE(h.SettingPanel->activeSelf());
    h.SettingPnlOFF();
    EXPECT_FALSE(h.SettingPanel->activeSelf());
    h.rate();
    EXPECT_TRUE(h.RateUsPanel->activeSelf());
    h.rate_no();
    EXPECT_FALSE(h.RateUsPanel->activeSelf());
    // Declining leaves "rated" at 0, so a later exit() would ask again.
    EXPECT_EQ(store().getInt("rated"), 0);
    h.dailyreward();
    EXPECT_TRUE(h.dailyrewarbtn->activeSelf());
    // CPPanel and CP_Panel are two objects with separate operations: this call also requests an
    // interstitial, while Slider_play() closes the other panel.
    h.CP_Pannel_Hide();
    EXPECT_EQ(ads.interstitials, 1);
    EXPECT_FALSE(h.CPPanel->activeSelf());
    h.Slider_play();
    EXPECT_FALSE(h.CP_Panel->activeSelf());
    h.WatchVideo();
    EXPECT_EQ(ads.rewarded, 1);
    h.moreapps();
    EXPECT_EQ(world.app().lastOpened(), "https://example.com/developer");
    // Comes last because it asks for another scene.
    h.play();
    EXPECT_EQ(loadedScene(), "LoadingLevelManager");
}

// ---- exit_setting ----

class DialogRevealTest : public MainMenuTest {
protected:
    DialogRevealTest() {
        dialog = &hidden("Dialog");
        reveal = &dialog->addComponent<exit_setting>();
        // Only the first entry spells out std::pair; it gives the list its type and the other
        // braces convert to it. Each `field` is a pointer to member, applied through
        // reveal->*field.
        for (auto [field, name] : {std::pair{&exit_setting::BG, "BG"}, {&exit_setting::rate_us_text, "Text"},
                                   {&exit_setting::btns, "Btns"}}) {
            reveal->*field = &hiddenObject(world, name, dialog);
        }
    }
    GameObject* dialog = nullptr;
    exit_setting* reveal = nullptr;
};

TEST_F(DialogRevealTest, RevealsInThreeStepsEvenWhenClosedMidway) {
    dialog->setActive(true);
    frame();
    EXPECT_TRUE(reveal->BG->activeSelf());
    EXPECT_FALSE(reveal->rate_us_text->activeSelf());
    // The waits add up: at 0.9 s there is no text, at 1.1 s the text is on but not the buttons, at
    // 1.6 s the buttons are on. The last two steps arrive while the dialog is closed, so closing
    // it does not cancel the sequence.
    waitReal(0.9);
    EXPECT_FALSE(reveal->rate_us_text->activeSelf());
    dialog->setActive(false);  // closed before the text came
    waitReal(0.2);
    EXPECT_TRUE(reveal->rate_us_text->activeSelf());
    EXPECT_FALSE(reveal->btns->activeSelf());
    waitReal(0.5);
    EXPECT_TRUE(reveal->btns->activeSelf());
}

TEST_F(DialogRevealTest, ReopeningDoesNotReplayTheReveal) {
    dialog->setActive(true);
    waitReal(2);
    // Hidden by hand as a marker: a replay would switch the buttons on again within the 2 s waited
    // after reopening.
    reveal->btns->setActive(false);
    dialog->setActive(false);
    frame();
    dialog->setActive(true);
    waitReal(2);
    EXPECT_FALSE(reveal->btns->activeSelf());
}

// ---- animationsetting ----

class HeroShowTest : public MainMenuTest {
protected:
    HeroShowTest() {
        hero = &world.createObject("Hero");
        hero->setActive(false);  // wired before it starts
        animator = &hero->addComponent<Animator>();
        show = &hero->addComponent<animationsetting>();
        show->A1 = "Intro";
        show->Btns = &world.createObject("Btns");
        // An asset, not an object of the world: blasts() finds nothing before the first effect
        // although the name is the same.
        effect = &world.createAsset("Blast");
        effect->addComponent<Inert>();
    }
    // Adds one entry to each of the five parallel lists, so a single index describes one attack. A
    // test that wants uneven lists must push to one of them directly.
    void addAttack(const std::string& state, float delay, Vec3 at) {
        GameObject& place = world.createObject("Place");
        place.transform().setPosition(at);
        show->special_attack_particle.push_back(TemplateRef{effect});
        show->particle_location.push_back(&place);
        AudioSource& sound = world.createObject("Sound").addComponent<AudioSource>();
        // With automatic play off, a sound that is playing later was started by the show.
        sound.playOnAwake = false;
        show->particle_sounds.push_back(&sound);
        show->special_attack_animation_name.push_back(state);
        show->particle_delay.push_back(delay);
    }
    std::vector<GameObject*> blasts() const { return objectsNamed(world, "Blast"); }
    GameObject* hero = nullptr;
    Animator* animator = nullptr;
    animationsetting* show = nullptr;
    GameObject* effect = nullptr;
};

TEST_F(HeroShowTest, IntroThenEachAttackWithItsEffectAndSound) {
    addAttack("Attack0", 0.3f, {1, 2, 3});
    addAttack("Attack1", 0.2f, {-1, 0, 0});
    hero->setActive(true);
    frame();
    EXPECT_EQ(animator->state, "Intro");
    EXPECT_FALSE(show->Btns->activeSelf());
    // The buttons are still hidden at 1.65 s and back at 1.75 s. The state is Intro at that
    // moment, so they return before the first attack begins.
    waitReal(1.65);
    EXPECT_FALSE(show->Btns->activeSelf());
    waitReal(0.1);
    EXPECT_TRUE(show->Btns->activeSelf());
    EXPECT_EQ(animator->state, "Intro");
    waitReal(0.55);  // 2.3 s: the first attack began
    EXPECT_EQ(animator->state, "Attack0");
    EXPECT_TRUE(blasts().empty());
    waitReal(0.3);  // 2.6 s: its effect, then the second attack at once
    ASSERT_EQ(blasts().size(), 1u);
    // The z of 3 comes from the place {1, 2, 3} given to the first attack, so the copy was put at
    // its own location.
    EXPECT_NEAR(blasts()[0]->transform().position().z, 3.f, 1e-5);
    EXPECT_TRUE(show->particle_sounds[0]->isPlaying());
    EXPECT_EQ(animator->state, "Attack1");
    // About 2.9 s: the second attack had begun by 2.6 s and its delay of 0.2 s has passed. The
    // first copy is well within its 5 s, so both are counted.
    waitReal(0.3);
    EXPECT_EQ(blasts().size(), 2u);
    waitReal(5);  // each copy lives 5 s
    EXPECT_TRUE(blasts().empty());
}

TEST_F(HeroShowTest, ShortParallelArraysEndTheShowWithoutHarm) {
    addAttack("Attack0", 0.1f, {0, 0, 0});
    show->special_attack_particle.push_back(TemplateRef{effect});  // a second attack with nothing else
    hero->setActive(true);
    // Long enough for the first attack to finish and a second to be tried. The single effect copy
    // still lives at this point, and the state stays at Attack0 because the second entry has no
    // animation name.
    waitReal(4);
    EXPECT_EQ(blasts().size(), 1u);
    EXPECT_EQ(animator->state, "Attack0");
}

TEST_F(HeroShowTest, WithoutAttacksOnlyTheButtonsReturn) {
    hero->setActive(true);
    waitReal(3);
    // Five empty lists are valid input: the intro plays, the buttons come back and the state never
    // changes.
    EXPECT_TRUE(show->Btns->activeSelf());
    EXPECT_EQ(animator->state, "Intro");
}

// ---- IntegrationDailyRewards ----

/// A store that counts flushes and remembers what a key held at the last one.
class FlushRecorder : public MemoryStore {
public:
    void flush() override {
        ++flushes;
        // Read during the flush itself, so a total written only afterwards would not show up here.
        // This is how the test proves that the booking stores first and flushes second.
        atFlush = getInt("MY_REWARD_KEY");
    }
    int flushes = 0;
    int32_t atFlush = 0;
};

class RewardBookingTest : public MainMenuTest {
protected:
    RewardBookingTest() {
        auto owned = std::make_unique<FlushRecorder>();
        // Taken before the move. The world owns the store from then on, and the pointer is good
        // only while the world keeps it.
        recorder = owned.get();
        world.setStore(std::move(owned));
        panel = &world.createObject("Calendar");
        kit = &panel->addComponent<ScoreDailyRewards>();
        kit->prizeUnits = {"coins", "coins"};
        // One amount per day in a row: the first claim pays 100, the second 250.
        kit->prizeAmounts = {100, 250};
        panel->addComponent<IntegrationDailyRewards>();
    }
    // The clock setting is static and would otherwise leak into later tests.
    ~RewardBookingTest() override { DeviceClock::reset(); }
    void claimOn(unsigned dayOfMonth) {
        // Pins the device date, so claimOn(1) followed by claimOn(2) means two consecutive days
        // whatever the real date is.
        DeviceClock::set(std::chrono::year{2026} / 5 / dayOfMonth);
        kit->ClaimPrize();
    }
    FlushRecorder* recorder = nullptr;
    GameObject* panel = nullptr;
    ScoreDailyRewards* kit = nullptr;
};

TEST_F(RewardBookingTest, ClaimCreditsCoinsAndTotalThenFlushes) {
    claimOn(1);
    claimOn(2);
    EXPECT_EQ(store().getInt("Score"), 350);
    // Two separate totals: the coins are credited by the calendar itself, this key by the booking
    // component. Both reach 100 + 250 = 350, with one flush per claim.
    EXPECT_EQ(store().getInt("MY_REWARD_KEY"), 350);
    EXPECT_EQ(recorder->flushes, 2);
    EXPECT_EQ(recorder->atFlush, 350);
    EXPECT_TRUE(world.log().contains("Prize claimed: coins 250"));
}

TEST_F(RewardBookingTest, ListensOnlyWhileEnabledAndOnlyOnce) {
    panel->setActive(false);
    claimOn(1);  // nobody books it (the panel is hidden, as the calendar is closed)
    EXPECT_EQ(store().getInt("MY_REWARD_KEY"), 0);
    panel->setActive(true);
    panel->setActive(false);
    panel->setActive(true);
    // The unheard claim still used up the first day, so this one pays the second prize. One
    // listener books 250; a listener left over from the earlier enable would make it 500 and flush
    // twice.
    claimOn(2);
    EXPECT_EQ(store().getInt("MY_REWARD_KEY"), 250);  // not twice after two enables
    EXPECT_EQ(recorder->flushes, 1);
}

// ---- PersistentMusic, PersistentObject ----

class KeepAliveTest : public FlowTest {
protected:
    KeepAliveTest() {
        // Both scenes get the same builder, so each load creates another music object and another
        // keeper.
        for (const char* scene : {"MainMenu", "LevelSelection"})
            world.scenes().define(scene, [](World& w, std::string&) {
                GameObject& m = w.createObject("Music");
                m.setTag("sound");
                m.addComponent<AudioSource>().loop = true;
                m.addComponent<PersistentMusic>();
                w.createObject("Keeper").addComponent<PersistentObject>();
                return true;
            });
    }
    void load(const char* scene) {
        world.scenes().load(scene);
        frame(2);
    }
};

TEST_F(KeepAliveTest, FirstMusicLivesOnAndLaterCopiesRemoveThemselves) {
    load("MainMenu");
    GameObject* first = world.findWithTag("sound");
    ASSERT_NE(first, nullptr);
    const double playedBefore = first->getComponent<AudioSource>()->playTime();
    // Together with the first load the builder runs three times. Two later music objects must have
    // removed themselves, whereas all three keepers remain.
    load("LevelSelection");
    load("MainMenu");
    EXPECT_EQ(world.countWithTag("sound"), 1u);
    // Compares the pointer: the survivor has to be the original, not a newer copy that replaced
    // it.
    EXPECT_EQ(world.findWithTag("sound"), first);
    EXPECT_GT(first->getComponent<AudioSource>()->playTime(), playedBefore);  // not restarted
    EXPECT_EQ(world.findComponents<PersistentObject>().size(), 3u);  // keepers do not check for copies
}

}  // namespace
}  // namespace rc::test::flow
