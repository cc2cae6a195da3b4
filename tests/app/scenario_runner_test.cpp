// The scenario runner over scenes built in code: commands, expectations, the
// report and the exit codes.
#include "app/scenario_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/game.h"
#include "game/game_registry.h"
#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/material.h"
#include "engine/media/mesh_renderer.h"
#include "engine/physics/physics.h"
#include "engine/services/app_services.h"
#include "engine/services/device_clock.h"
#include "engine/services/log.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kits/ads/ad_sdk.h"
#include "kits/character/third_person_controller.h"

namespace rc {
namespace {

/// Counts what happens to it, so a script can see frames, presses and contacts.
class Counter : public Component {
    RC_COMPONENT(Counter, Component)
    int32_t Hits = 0;
    int32_t Frames = 0;
    int32_t Entered = 0;
    Ref<GameObject> Panel;
    // Asks for Show one second after the component starts, which lets a script see that waiting
    // really moves game time.
    void start() override { invoke("Show", 1.0); }
    void update() override { ++Frames; }
    void onTriggerEnter(Collider&) override { ++Entered; }
    // Leaves three traces of one call, a field, a stored value and a log line, so scripts can
    // check it with `expect field`, `expect prefs` and `expect log`. The number in the log line
    // tells calls apart.
    void Add() {
        ++Hits;
        world().store().setInt("clicks", Hits);
        world().log().info("added " + std::to_string(Hits));
    }
    void Show() { Panel->setActive(true); }
    void Rate() { world().app().openLink("https://example.com/rate"); }
    // An operation with an int argument, used to test how `call` passes and parses one. The number
    // is a position in the build list.
    void Go(int32_t scene) { world().scenes().load(scene); }
    // These strings are the names scripts and button listeners use. A member left out here could
    // not be named by a script.
    static void describe(Describe<Counter>& d) {
        d.field("Hits", &Counter::Hits)
            .field("Frames", &Counter::Frames)
            .field("Entered", &Counter::Entered)
            .field("Panel", &Counter::Panel)
            .op("Add", &Counter::Add)
            .op("Show", &Counter::Show)
            .op("Rate", &Counter::Rate)
            .op("Go", &Counter::Go);
    }
};

// One World serves all runs of a test, so the store, the loaded scene and the ad state carry over
// from one run() to the next. The report does not.
class RunnerTest : public ::testing::Test {
protected:
    RunnerTest() {
        registerAllTypes();
        TypeRegistry::instance().add<Counter>();
        // Menu is scene 0, which the first frame loads by itself. Arena is scene 1, as in `load 1`
        // and `call Counter.Go 1`.
        world.scenes().setBuildList({"Menu", "Arena"});
        world.scenes().define("Menu", [](World& w, std::string&) {
            GameObject& brain = w.createObject("Brain");
            Counter& counter = brain.addComponent<Counter>();
            GameObject& canvas = w.createObject("Canvas");
            GameObject& play = w.createObject("Play", &canvas);
            play.addComponent<Button>().onClick.push_back({&brain, "Counter", "Add", {}});
            GameObject& locked = w.createObject("Locked", &canvas);
            locked.addComponent<Button>().interactable = false;
            // Locked has the same listener as Play, so a press that wrongly got through would show
            // as a second hit.
            locked.getComponent<Button>()->onClick.push_back({&brain, "Counter", "Add", {}});
            GameObject& panel = w.createObject("Panel", &canvas);
            panel.setActive(false);
            counter.Panel = &panel;
            w.createObject("Title", &canvas).addComponent<Text>().text = "Robot City";
            w.createObject("Volume", &canvas).addComponent<Slider>();
            GameObject& name = w.createObject("Name", &canvas);
            GameObject& label = w.createObject("Label", &name);
            // The field writes what is typed into the Label's Text, which is where the script
            // reads it back.
            name.addComponent<InputField>().textComponent = &label.addComponent<Text>();
            return true;
        });
        world.scenes().define("Arena", [](World& w, std::string&) {
            // The name doubles as the tag. Two Enemies make `tag:Enemy` match more than one object
            // and make `Enemy[1]` meaningful.
            for (const char* n : {"Hero", "Enemy", "Enemy"}) {
                GameObject& o = w.createObject(n);
                o.setTag(n);
                o.addComponent<ThirdPersonController>();
                o.addComponent<SphereCollider>();
            }
            GameObject& gate = w.createObject("Gate");
            // Moved away from the default position, where the characters are left, so that a
            // contact comes from the `enter` command.
            gate.transform().setPosition({10.f, 0.f, 0.f});
            gate.addComponent<BoxCollider>().isTrigger = true;
            gate.addComponent<Counter>();
            return true;
        });
    }
    // The `date` command changes a clock shared by the whole process, so it is put back for the
    // tests that follow.
    ~RunnerTest() override { DeviceClock::reset(); }

    // Clears the output first, so the report is that of this run alone. The result is 0 when all
    // expectations hold, 1 when some fail and 2 when the script itself is in error.
    int run(const std::string& script) {
        out.str("");
        ScenarioRunner runner(world, "s.scn", out);
        return runner.run(script);
    }
    // Drops the final newline, then cuts after the last one left. With a single line rfind() gives
    // npos, and npos + 1 wraps to 0, so the whole text is returned.
    std::string lastLine() const {
        std::string text = out.str();
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text.substr(text.rfind('\n') + 1);
    }
    // Needs Menu to be the loaded scene, as Brain exists there.
    Counter& brain() { return *world.find("Brain")->getComponent<Counter>(); }

    World world;
    std::ostringstream out;
};

TEST(FramesFor, RunsUntilThatMuchTimeHasPassed) {
    // A started frame counts whole: 0.005 s is 0.3 of a frame and takes 1. 1.1 s is 66 frames,
    // with none added by rounding. Negative time and NaN give 0, and values too big for the type
    // stop at INT64_MAX.
    const std::pair<double, int64_t> cases[] = {{0, 0},    {1.0 / 60, 1},       {0.005, 1},         {0.5, 30},
                                                {1, 60},   {1.1, 66},           {6.1, 366},         {-1, 0},
                                                {NAN, 0},  {1e300, INT64_MAX},  {INFINITY, INT64_MAX}};
    for (const auto& [seconds, frames] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(framesFor(seconds), frames);
    }
}

TEST_F(RunnerTest, PlaysTheMenuThroughPressesWaitsAndTheStore) {
    // `load` runs one frame, so Frames is 1. Presses and checks run none, `wait 1.1` adds 66 to
    // make 67, and `frame 3` makes 70. The wait also passes the one second after which Show opens
    // the panel. A name that does not exist, such as Canvas/Gone, counts as inactive.
    const int code = run(R"(# an earlier install's data, then the menu
prefs int Seen 4
prefs string Player "Robo One"
load Menu
expect scene Menu
expect prefs int Seen 4
expect prefs string Player "Robo One"
expect noprefs clicks
expect active Canvas/Play
expect inactive Canvas/Panel
expect inactive Canvas/Gone
expect field Counter.Frames 1
press Canvas/Play
press Canvas/Locked
expect field Brain:Counter.Hits 1
expect prefs int clicks 1
expect log "added 1"
expect nolog "added 1"
expect interactable Canvas/Locked false
expect text Canvas/Title "Robot City"
wait 1.1
expect active @Counter.Panel
expect field Counter.Frames 67
frame 3
expect field Counter.Frames 70
set Counter.Hits 10
call Counter.Add
expect field Counter.Hits 11
timescale 0.0001
expect timescale 0.0001
slider Canvas/Volume 0.25
expect field Canvas/Volume:Slider.value 0.25
type Canvas/Name "R2 \"D2\""
expect text Canvas/Name/Label "R2 \"D2\""
call Counter.Rate
expect opened https://example.com/rate
date 2027-01-31
)");
    EXPECT_EQ(code, 0) << out.str();
    // The count is of `expect` lines. Commands such as `press` or `set` add nothing to it.
    EXPECT_EQ(out.str(), "22 passed, 0 failed\n");
    EXPECT_EQ(DeviceClock::today(),
              std::chrono::year_month_day(std::chrono::year(2027), std::chrono::January, std::chrono::day(31)));
}

TEST_F(RunnerTest, TheFirstFrameLoadsSceneZeroAndALoadCanChangeScenes) {
    EXPECT_EQ(run("expect scene Menu\nframe\nexpect scene Menu\ncall Counter.Go 1\nframe\nexpect scene Arena\n"),
              1);
    EXPECT_EQ(out.str(), "s.scn:1: expected scene Menu, got no scene\n2 passed, 1 failed\n");
    EXPECT_EQ(run("load 1\nexpect scene Arena\nexpect count tag:Enemy 2\n"), 0) << out.str();
}

TEST_F(RunnerTest, HealthContactsAndPositionsReachTheKitAndPhysics) {
    // Health 0 also marks the character dead, and asking for 500 leaves the second Enemy at 100.
    // The contact is read after two frames, since physics reports it while frames run, and Entered
    // stays at 1 because entering is told once.
    const int code = run(R"(load Arena
health Hero 37.9
expect health Hero 37.9
expect field Hero:ThirdPersonController.isDead false
health Hero 0
expect field Hero:ThirdPersonController.isDead true
health tag:Enemy 500
expect health Enemy[1] 100
move Hero 1 2 3
expect position Hero 1 2 3
enter Hero Gate
frame 2
expect field Gate:Counter.Entered 1
leave Hero Gate
)");
    EXPECT_EQ(code, 0) << out.str();
    EXPECT_EQ(lastLine(), "6 passed, 0 failed");
}

TEST_F(RunnerTest, TurnsColoursAndSoundsAreSetAndCompared) {
    world.scenes().define("Yard", [](World& w, std::string&) {
        GameObject& lamp = w.createObject("Lamp");
        // Lamp has its colour on an Image and Box on a MeshRenderer, as `expect color` has to read
        // both.
        lamp.addComponent<Image>().color = {1.f, 0.f, 0.f, 1.f};
        w.createObject("Box").addComponent<MeshRenderer>().color = {0.f, 0.5f, 1.f, 1.f};
        AudioSource& a = w.createObject("Music").addComponent<AudioSource>();
        // Must start silent, so that `playing false` holds until the script calls Play. Looping
        // keeps the sound from ending before the last check.
        a.playOnAwake = false;
        a.loop = true;
        return true;
    });
    // Replaces the fixture's list, so Yard is now the one scene a script can load.
    world.scenes().setBuildList({"Yard"});
    // Angles are compared around the circle, so 315 equals -45. A difference of 0.05 degrees is
    // accepted and 0.2 is not. For colours, a difference of 0.002 in one channel is already a
    // failure.
    const int code = run(R"(load Yard
turn Box 0 -45 0
expect rotation Box 0 315 0
expect rotation Box 0 -45.05 0
expect rotation Box 0 -45.2 0
expect color Lamp 1 0 0 1
expect color Box 0 0.5 1 1
expect color Box 0 0.502 1 1
expect playing Music false
call Music:AudioSource.Play
expect playing Music true
)");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out.str(),
              "s.scn:5: expected rotation 0 -45.2 0 of Box, got 0 -45 0\n"
              "s.scn:8: expected color 0 0.502 1 1 of Box, got 0 0.5 1 1\n"
              "6 passed, 2 failed\n");
    // Asking for something the object does not have is a script error, hence 2, not a failed
    // expectation, which would give 1.
    EXPECT_EQ(run("load Yard\nexpect color Music 1 1 1 1\n"), 2);
    EXPECT_EQ(run("load Yard\nexpect playing Lamp true\n"), 2);
}

TEST_F(RunnerTest, AFailedExpectationIsReportedAndTheRunGoesOn) {
    // Hits is 0 here, and the second expectation shows that a number as near as 0.0001 does not
    // pass for it. The press after the two failures still takes effect.
    const int code = run("load Menu\nexpect text Canvas/Title \"Robot Town\"\nexpect field Counter.Hits 0.0001\n"
                         "press Canvas/Play\nexpect field Counter.Hits 1\n");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out.str(),
              "s.scn:2: expected text \"Robot Town\" on Canvas/Title, got \"Robot City\"\n"
              "s.scn:3: expected Counter.Hits 0.0001, got 0\n"
              "1 passed, 2 failed\n");
}

TEST_F(RunnerTest, MaterialsAreNamedByTheirFileAndEveryComponentHasItsSwitch) {
    // The scene function holds a copy of this shared pointer, so the material lives as long as the
    // definition does.
    auto blink = std::make_shared<Material>();
    blink->name = "materials/blink.json";
    // Icons goes last, so that the numbers of Menu and Arena do not move.
    world.scenes().setBuildList({"Menu", "Arena", "Icons"});
    world.scenes().define("Icons", [blink](World& w, std::string&) {
        GameObject& open = w.createObject("Open");
        open.addComponent<Image>().material = blink;
        open.addComponent<Animator>();
        GameObject& locked = w.createObject("Locked");
        locked.addComponent<Image>();
        locked.addComponent<Animator>().setEnabled(false);
        return true;
    });
    // A material is compared by its name, and an Image without one reads as null. `enabled` can be
    // read and set on Animator although no describe() in this test lists it.
    const int code = run(R"(load Icons
expect field Open:Image.material materials/blink.json
expect field Locked:Image.material null
expect field Open:Animator.enabled true
expect field Locked:Animator.enabled false
expect field Locked:Image.material materials/blink.json
expect field Open:Image.material null
set Locked:Animator.enabled true
expect field Locked:Animator.enabled true
)");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out.str(),
              "s.scn:6: expected Locked:Image.material materials/blink.json, got null\n"
              "s.scn:7: expected Open:Image.material null, got material \"materials/blink.json\"\n"
              "5 passed, 2 failed\n");
    // Looks at the component directly, so the `set` is known to have reached it and not just the
    // runner's own reading.
    EXPECT_TRUE(world.find("Locked")->getComponent<Animator>()->enabled());
}

TEST_F(RunnerTest, ExpectPrefsTellsTheTypeAKeyHolds) {
    const int code = run("prefs float F 2.5\nprefs string S 7\nprefs int I 7\n"
                         "expect prefs int F 2.5\nexpect prefs string F 2.5\nexpect prefs float F 2.5\n"
                         "expect prefs int S 7\nexpect prefs int I 7\nexpect noprefs I\n");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out.str(),
              "s.scn:4: expected prefs int \"F\" 2.5, got float 2.5\n"
              "s.scn:5: expected prefs string \"F\" 2.5, got float 2.5\n"
              "s.scn:7: expected prefs int \"S\" 7, got string \"7\"\n"
              "s.scn:9: expected no prefs \"I\", got int 7\n"
              "2 passed, 4 failed\n");
}

TEST_F(RunnerTest, AScriptErrorStopsTheRunAndNamesItsLine) {
    struct Case {
        std::string badLine;
        std::string says;
    };
    // The missing Canvas/Gone is an error for `expect active`, though `expect inactive` accepts
    // such a name. An unknown class is an error for both, because no scene could make that
    // reference work.
    const Case cases[] = {
        {"jump Canvas/Play", "unknown command \"jump\""},
        {"expect colour Canvas/Play red", "unknown command \"expect colour\""},
        {"press Canvas/Nope", "bad reference \"Canvas/Nope\": 'Canvas' has no child 'Nope'"},
        {"press Canvas", "\"Canvas\" has no Button"},
        {"call Nobody.Add", "unknown class 'Nobody'"},
        {"call Counter.Fly", "Counter has no operation 'Fly'"},
        {"call Counter.Add 3", "Add takes no argument"},
        {"call Counter.Go two", "bad number \"two\""},
        {"wait soon", "bad number \"soon\""},
        {"frame 1.5", "bad number \"1.5\""},
        {"prefs int K 1.5", "bad number \"1.5\""},
        {"set Counter.Hits true", "bad number \"true\""},
        {"expect field Counter.Hits", "wrong number of arguments; usage: expect field"},
        {"expect interactable Canvas/Play yes", "expected true or false"},
        {"expect inactive :NoSuchClass", "unknown class"},
        {"expect active Canvas/Gone", "bad reference"},
        {"load Nowhere", "scene 'Nowhere' is not in the build list"},
        {"date 2026-02-30", "bad date"},
        {"ads rewarded soon", "expected one of ready, fail, none, got \"soon\""},
        {"expect shows card many", "bad number \"many\""},
        {"net http://feed no_such_folder", "no folder"},
        {"net http://feed", "wrong number of arguments; usage: net"},
        // Out of range: a wait of days would run for hours, a huge scale never ends a frame.
        {"wait 10000001", "wait needs 0 to 10000000 seconds"},
        {"wait 1e300", "wait needs 0 to 10000000 seconds"},
        {"timescale 1e300", "timescale needs 0 to 100"},
        {"timescale -1", "timescale needs 0 to 100"},
        {"timescale inf", "bad number \"inf\""},
        {"timescale nan", "bad number \"nan\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badLine);
        const std::string script = "load Menu\nexpect scene Menu\n" + c.badLine + "\npress Canvas/Play\n";
        out.str("");
        ScenarioRunner runner(world, "s.scn", out);
        EXPECT_EQ(runner.run(script), 2);
        const std::string text = out.str();
        // rfind() with position 0 tests that the text starts with this prefix, so nothing may be
        // printed before the error.
        EXPECT_EQ(text.rfind("s.scn:3: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        // The error ends the run with its own exit code and is not counted as a failed
        // expectation.
        EXPECT_EQ(lastLine(), "1 passed, 0 failed");
    }
    EXPECT_EQ(brain().Hits, 0) << "no line after a script error runs";

    // Control bytes from the script are shown escaped, never sent to the terminal.
    EXPECT_EQ(run("load \"\x1b[2J\x07\"\n"), 2);
    // The doubled backslashes stand for visible characters: the output holds a backslash, an x and
    // two digits instead of the control byte.
    EXPECT_NE(out.str().find("'\\x1b[2J\\x07'"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos);

    // A line that cannot be read stops the script before anything runs.
    EXPECT_EQ(run("load Menu\npress Canvas/Play\ntype A \"open\n"), 2);
    // Nothing passed and nothing failed, because the whole script is read before its first line
    // runs. Column 8 is the opening quote in `type A "open`, counted from 1.
    EXPECT_EQ(out.str(), "s.scn:3: the quote opened at column 8 is never closed\n0 passed, 0 failed\n");
}

TEST_F(RunnerTest, ExpectInactiveAcceptsWhatIsGoneAndExpectLogMovesOn) {
    const int code = run(R"(load Menu
expect inactive Canvas/Gone/Deeper
expect inactive @Counter.Panel
call Counter.Add
call Counter.Add
expect log "added 1"
expect log "added 2"
call Counter.Add
expect nolog "added 2"
expect log "added"
expect log "added"
)");
    EXPECT_EQ(code, 1);
    // Each `expect log` looks only at lines after the previous one.
    EXPECT_EQ(out.str(), "s.scn:7: expected a log line with \"added 2\", got no new log line\n"
                         "s.scn:11: expected a log line with \"added\", got no new log line\n"
                         "5 passed, 2 failed\n");
}

}  // namespace
}  // namespace rc

namespace rc {
namespace {

// The ad commands drive the simulated SDK the game's ad components use.
TEST_F(RunnerTest, AdCommandsDriveTheSimulatedSdk) {
    // This is the instance of the same world that the runner works on, so the script commands and
    // the ads made here share their state.
    AdSdk& sdk = AdSdk::of(world);
    // No ad component pumps the SDK in these scenes: deliver its events by hand, once a frame.
    auto pump = [&] {
        world.step(1.0 / 60);
        sdk.poll();
    };
    std::vector<double> rewards;
    int closed = 0;
    // Callbacks are set before load(), so no event can come ahead of them. One pump is enough for
    // the load to finish. The callbacks write to the test's own variables by reference.
    auto readyVideo = [&] {
        auto video = sdk.createRewarded("unit");
        video->onRewardEarned = [&](const AdReward& r) { rewards.push_back(r.amount); };
        video->onClosed = [&] { ++closed; };
        video->load();
        pump();
        return video;
    };
    // The later scripts do not load again, so a video shown by the test is still on screen when
    // the next run starts.
    EXPECT_EQ(run("load Menu\n"), 0) << out.str();
    auto video = readyVideo();
    ASSERT_TRUE(video->show());
    // `ads reward` both pays and closes the video, so it reads as hidden on the very next line.
    // The amount is the number in the script, 25.
    EXPECT_EQ(run("expect ad rewarded shown\nexpect shows rewarded 1\nads reward 25 coins\n"
                  "expect ad rewarded hidden\nexpect ad banner hidden\nexpect shows interstitial 0\n"),
              0)
        << out.str();
    // The reward and the closing reach the callbacks when the SDK is polled, so the checks come
    // after this.
    pump();
    EXPECT_EQ(rewards, (std::vector<double>{25}));
    EXPECT_EQ(closed, 1);

    // A video closed by `ads close` pays nothing.
    video = readyVideo();
    ASSERT_TRUE(video->show());
    EXPECT_EQ(run("ads close\nexpect ad rewarded hidden\n"), 0) << out.str();
    pump();
    // Still the one reward from the first video, while the count of closed videos has gone up.
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(closed, 2);

    // What later loads do.
    EXPECT_EQ(run("ads interstitial fail\n"), 0);
    auto interstitial = sdk.createInterstitial("unit");
    interstitial->load();
    pump();
    EXPECT_FALSE(interstitial->loaded());
    // The words accepted are ready, fail and none, so another word is a script error.
    EXPECT_EQ(run("ads interstitial sometimes\n"), 2);
    EXPECT_EQ(run("reachable false\n"), 0);
    EXPECT_FALSE(world.app().reachable());
}

}  // namespace
}  // namespace rc
