/*
 * Checks text that types itself out, in the mission briefing and in the story that interrupts a
 * level. The briefing picks its statement by the stored level and offers the play button once the
 * last letter is out. The story watches the static kill count: at the threshold it brings on the
 * next wave and hides the controls, and after two seconds it types its text and offers a button to
 * go on. Both are tested by stepping frames and waiting just short of and just past a moment.
 */
#include "missions/misson_statements.h"
#include "missions/story.h"

#include "engine/media/audio_source.h"
#include "engine/ui/text.h"
#include "flow/new_game_controller.h"
#include "tests/common/play_fixture.h"

namespace rc::test {
namespace {

class MissionTextTest : public PlayTest {
protected:
    // The kill count is static, so it is cleared before and after: a leftover count could start
    // the next test's story early.
    MissionTextTest() { NewGameController::Kill = 0; }
    ~MissionTextTest() override { NewGameController::Kill = 0; }
    Ref<AudioSource> tick() {
        auto& a = obj("Tik").addComponent<AudioSource>();
        a.playOnAwake = false;
        return &a;
    }
};

TEST_F(MissionTextTest, TheStatementTypesALetterATenthAfterTheTextAlreadyThere) {
    world.store().setInt("CurrentLevel", 2);
    GameObject& panel = obj("Briefing", false);
    auto& ms = panel.addComponent<MissonStatements>();
    Text& shown = obj("Label", true, &panel).addComponent<Text>();
    // Text already in the label has to survive, as letters are appended after it.
    shown.text = "> ";
    ms.missionStatements = {"First level", "Find it"};
    ms.tik = tick();
    ms.Play_btn = &obj("Play");
    panel.setActive(true);
    frame();
    EXPECT_EQ(ads.bigBannerShown, 1);
    EXPECT_EQ(ms.currentLevel, 2);
    EXPECT_EQ(ms.textcomp.get(), &shown);
    EXPECT_FALSE(ms.Play_btn->activeSelf());
    // The first letter appears within the first frame, without waiting a tenth.
    EXPECT_EQ(shown.text, "> F");
    EXPECT_TRUE(ms.tik->isPlaying());
    // The letters come from 0 to 0.6 s, so the text is complete here, while the button waits for
    // one more tenth.
    waitReal(0.65);  // seven letters: 0.7 s
    EXPECT_EQ(shown.text, "> Find it");
    EXPECT_FALSE(ms.Play_btn->activeSelf());
    waitReal(0.1);
    EXPECT_TRUE(ms.Play_btn->activeSelf());
}

TEST_F(MissionTextTest, ALevelWithoutAStatementOffersPlayAtOnce) {
    // Level 1 is the first entry. With two entries, 0 and -5 lie before the list and 3 beyond it.
    for (int32_t level : {0, 3, -5}) {
        SCOPED_TRACE(level);
        world.store().setInt("CurrentLevel", level);
        GameObject& panel = obj("Briefing", false);
        auto& ms = panel.addComponent<MissonStatements>();
        ms.missionStatements = {"One", ""};
        ms.Play_btn = &obj("Play");
        // No label and no sound are set here, so this path has to manage without both.
        panel.setActive(true);
        frame();
        EXPECT_TRUE(ms.Play_btn->activeSelf());
    }
}

// Wires a story with a threshold of three kills. All fields are set before the closing frame(), as
// the level object is active from the beginning.
class StoryTest : public MissionTextTest {
protected:
    StoryTest() {
        GameObject& level = obj("Level12");
        story = &level.addComponent<Story>();
        story->story_canvas = &obj("StoryCanvas", false);
        story->story_statement_text = &obj("StoryText", true, story->story_canvas.get()).addComponent<Text>();
        story->tik = tick();
        story->missionStatements = "Run!";
        story->story_start_on_enemies = 3;
        story->new_enemies_on = &obj("Wave2", false);
        story->continuebtn = &obj("Continue", false);
        story->Enemiestextoff = &obj("EnemiesText");
        frame();
    }
    Story* story = nullptr;
};

TEST_F(StoryTest, TheNextWaveComesAtTheThresholdTwoSecondsBeforeTheStory) {
    // One short of the threshold, so nothing may happen yet.
    NewGameController::Kill = 2;
    frame();
    EXPECT_FALSE(story->new_enemies_on->activeSelf());
    NewGameController::Kill = 3;
    frame();
    EXPECT_TRUE(story->new_enemies_on->activeSelf());
    EXPECT_FALSE(story->Enemiestextoff->activeSelf());
    EXPECT_FALSE(joysticksOn());
    EXPECT_EQ(world.timeScale(), 1);  // the story does not pause the game
    // 1.95 s and 2.05 s lie on either side of the two seconds between the wave and the story.
    waitReal(1.95);
    EXPECT_FALSE(story->story_canvas->activeSelf());
    waitReal(0.1);
    EXPECT_TRUE(story->story_canvas->activeSelf());
    EXPECT_EQ(story->story_statement_text->text, "R");
    // Four letters a tenth apart bring the button about 0.4 s after the "R"; this wait ends just
    // before that and the next one after it.
    waitReal(0.35);
    EXPECT_FALSE(story->continuebtn->activeSelf());
    waitReal(0.1);
    EXPECT_EQ(story->story_statement_text->text, "Run!");
    EXPECT_TRUE(story->continuebtn->activeSelf());
}

TEST_F(StoryTest, AKillCountThatStepsOverTheThresholdStillStartsItOnce) {
    // The count goes from 0 to 5 without ever being 3, so a test for equality would miss it.
    NewGameController::Kill = 5;
    frame();
    EXPECT_TRUE(story->new_enemies_on->activeSelf());
    // Switched off by hand while the count stays above the threshold: a second start would turn
    // the wave on again.
    story->new_enemies_on->setActive(false);
    waitReal(3);
    EXPECT_FALSE(story->new_enemies_on->activeSelf());
    // A second run would also show here, as doubled or restarted text.
    EXPECT_EQ(story->story_statement_text->text, "Run!");
}

TEST_F(StoryTest, InTheCarTheCarControlsGoToo) {
    GameObject& carUi = obj("CarCanvases");
    carUi.setTag("CarCanvases");
    // Set before the kills, because the state at the threshold decides which controls are hidden.
    SpidoEnvironmentCars::vehicleNumber = 1;
    NewGameController::Kill = 3;
    frame();
    EXPECT_FALSE(carUi.activeSelf());
}

}  // namespace
}  // namespace rc::test
