// What the play scenes hold of the missions: the briefing, the clocks and
// bombs, the story level, and in every stunt level a checkpoint half-way, a
// finish that completes it, the celebration, the car camera and the controls.
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "flow/canvas_setting_car_stunts.h"
#include "flow/handler.h"
#include "flow/level_handler.h"
#include "flow/new_game_controller.h"
#include "kits/car/car_controller.h"
#include "missions/bomb_diffused.h"
#include "missions/celebration.h"
#include "missions/check_points.h"
#include "missions/mission_clock.h"
#include "missions/mission_cmp.h"
#include "missions/misson_statements.h"
#include "missions/story.h"
#include "tests/common/content_scene.h"

namespace rc::test {
namespace {

class MissionsContentTest : public ContentSceneTest {
protected:
    // The qualified name is needed, since this play() hides the one in the base class.
    NewGameController& play(int32_t level) { return ContentSceneTest::play<NewGameController>("GamePlay", level); }
};

TEST_F(MissionsContentTest, TheBriefingTypesFortyStatementsBeforeItsContinueButton) {
    NewGameController& c = play(1);
    auto* ms = c.Instruction_Panel->getComponent<MissonStatements>();
    ASSERT_TRUE(ms);
    EXPECT_EQ(ms->missionStatements.size(), 40u);
    // An empty statement would bring up the button at once, with no briefing to read.
    for (const std::string& s : ms->missionStatements) EXPECT_FALSE(s.empty());
    // The search includes inactive objects. The label has to be empty because typing appends to
    // the text already there.
    Text* first = c.Instruction_Panel->getComponentInChildren<Text>(true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "");
    EXPECT_EQ(ms->Play_btn.get(), c.Instruction_Panel->findChild("ContinueButton"));
}

TEST_F(MissionsContentTest, TheClocksAndEveryBombLevelAreWired) {
    NewGameController& c = play(2);
    auto* bomb = c.BombTimer->getComponent<BombMissionCoinsTimer>();
    auto* bonus = c.BonusTimer->getComponent<BonusMissionTimer>();
    ASSERT_TRUE(bomb && bonus);
    EXPECT_EQ(bomb->timevalue, 30);
    EXPECT_EQ(bonus->timevalue, 120);
    // The clock and the controller have to hold the same panel, or a burnt-out fuse would show a
    // different one.
    EXPECT_EQ(bomb->MFPanel.get(), c.Failed_Panel.get());
    EXPECT_TRUE(bomb->timertext && bonus->timertext && bonus->MCPanel);
    EXPECT_FALSE(bonus->MCPanel->activeSelf());
    for (int level : {2, 14, 24, 33}) {
        SCOPED_TRACE(level);
        // Level numbers start at 1 and the list at 0, so level 14 is Levels[13].
        GameObject& l = *c.Levels[static_cast<size_t>(level - 1)];
        // Inactive objects are searched too, as a level other than the one being played may be
        // switched off.
        auto found = l.getComponentsInChildren<BombDiffused>(true);
        ASSERT_EQ(found.size(), 1u);
        BombDiffused& d = *found[0];
        // Defusing starts from a trigger touch, so a missing or solid collider would leave the
        // bomb impossible to defuse.
        EXPECT_TRUE(d.getComponent<BoxCollider>() && d.getComponent<BoxCollider>()->isTrigger);
        const Vec3 spawn = l.getComponent<Level_Handler>()->SpawnPoint->transform().position();
        // Keeps the hero from spawning on the bomb and defusing it without having to look for it.
        EXPECT_GE(glm::distance(d.transform().position(), spawn), 10.f);
        // Touching the bomb brings these enemies on; if they were on already, that step would
        // change nothing.
        EXPECT_FALSE(d.Enemies->activeSelf());
        EXPECT_EQ(d.Timer.get(), c.BombTimer.get());
        // One defuser for each playable character, since the character's index picks the entry.
        EXPECT_EQ(d.Mananimations.size(), c.PlayerFromIAP.size());
    }
}

TEST_F(MissionsContentTest, LevelTwelveHasAStoryAfterAFewKills) {
    NewGameController& c = play(12);
    auto found = c.Levels[11]->getComponentsInChildren<Story>(true);
    ASSERT_EQ(found.size(), 1u);
    Story& s = *found[0];
    // The kill count starts at 0, so a threshold of 0 would set off the story at once.
    EXPECT_GE(s.story_start_on_enemies, 1);
    EXPECT_LE(s.story_start_on_enemies, 7);
    EXPECT_EQ(s.story_canvas.get(), c.Story_Canvas.get());
    EXPECT_FALSE(s.new_enemies_on->activeSelf());
    EXPECT_FALSE(s.continuebtn->activeSelf());
    auto* b = s.continuebtn->getComponent<Button>();
    ASSERT_TRUE(b && !b->onClick.empty());
    // The click is bound by the name of its operation, so renaming that in the code or in the
    // scene shows up here.
    EXPECT_EQ(b->onClick[0].op, "story_continue");
    // Visible at first, because the story is what hides it.
    EXPECT_TRUE(s.Enemiestextoff->activeInHierarchy());
    EXPECT_FALSE(s.missionStatements.empty());
}

TEST_F(MissionsContentTest, EveryStuntLevelHasACheckpointHalfWayAndAFinish) {
    world.store().setInt("CurrentLevel", 61);
    open("Impssible");
    auto* h = world.findComponent<Handler>();
    ASSERT_TRUE(h);
    GameObject* panel = world.find("Canvas")->findChild("CompletePanel");
    ASSERT_TRUE(panel && panel->getComponent<canvas_setting_CarStunts>());
    // Twenty levels with both ends included, held in Levels[60] to Levels[79].
    for (int level = 61; level <= 80; ++level) {
        SCOPED_TRACE(level);
        GameObject& l = *h->Levels[static_cast<size_t>(level - 1)];
        GameObject* cp = l.findChild("checkPOint");
        GameObject* finish = l.findChild("Finish");
        ASSERT_TRUE(cp && finish);
        ASSERT_TRUE(cp->getComponent<Check_Points>());
        EXPECT_TRUE(cp->getComponent<Collider>()->isTrigger);
        EXPECT_FALSE(cp->getComponent<Check_Points>()->Checktext->activeSelf());
        const float z = cp->transform().position().z, end = finish->transform().position().z;
        EXPECT_GT(z, 25.f);
        EXPECT_LT(z, end - 10.f);
        // Within a sixth of the length around the middle: with the finish at 120 that is 40 to 80.
        // On short levels the fixed bound above is stricter: a finish at 60 would allow 20 to 40,
        // but z must exceed 25.
        EXPECT_NEAR(z, end / 2, end / 6);
        int poses = 0;
        for (GameObject* o : cp->children()) poses += o->compareTag("Check_point");
        // Comparisons add up as 0 or 1. Exactly one child may carry the tag, so that a revive has
        // one clear place to go.
        EXPECT_EQ(poses, 1);
        auto* mc = finish->getComponent<MissionCmp>();
        ASSERT_TRUE(mc);
        EXPECT_TRUE(finish->getComponent<Collider>()->isTrigger);
        // All twenty finishes share the one panel in the canvas.
        EXPECT_EQ(mc->MC_P.get(), panel);
    }
    // One celebration serves all the levels and waits inactive until a finish switches it on.
    auto shows = all<Celebration>();
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_FALSE(shows[0]->gameObject().activeSelf());
    EXPECT_EQ(shows[0]->Player.size(), 6u);
    EXPECT_EQ(shows[0]->car.size(), 6u);
    // The loop found one in each of the twenty levels, so a total of 20 rules out a second one or
    // a stray elsewhere.
    EXPECT_EQ(all<Check_Points>().size(), 20u);
    GameObject* cam = world.findWithTag("RCC_Camera");
    ASSERT_TRUE(cam);
    auto* drive = world.findComponent<CarControlPanel>();
    ASSERT_TRUE(drive);
    EXPECT_TRUE(drive->gameObject().activeInHierarchy());
    // One set for each control scheme, 0 to 3; the scheme number is the index.
    EXPECT_EQ(drive->controlSets.size(), 4u);
}

}  // namespace
}  // namespace rc::test
