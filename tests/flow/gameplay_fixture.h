// A small gameplay scene built in code around NewGameController, with stand-ins
// for the ad objects that count the calls they get.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "forms/form_numbers.h"
#include "flow/level_handler.h"
#include "flow/level_manager.h"
#include "flow/new_game_controller.h"
#include "kits/character/third_person_controller.h"
#include "tests/common/ad_stand_ins.h"
#include "tests/common/probe.h"

namespace rc::test {

// Tests call build() first, then startLevel() or play(). Between build() and the start they can
// still change the controller's fields, because its object is inactive until then.
class GameplayTest : public WorldTest {
protected:
    static constexpr int kLevels = 40;
    static constexpr int kCharacters = 5;

    GameplayTest() {
        adCalls = &ads;
        // The mode is static and would otherwise carry over from an earlier test.
        LevelManager::levelMode = 1;
        world.scenes().setBuildList({"GamePlay", "Loading", "LoadingLevelManager", "LoadingMainMenu"});
    }
    // Cleared before the counters are destroyed. The world belongs to the base class and goes
    // later, so its ad objects must not be left with a pointer to dead counters.
    ~GameplayTest() override { adCalls = nullptr; }

    // Children keep their creation order, so the order of obj() calls with the same parent decides
    // each child's index.
    GameObject& obj(const std::string& name, bool active = true, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.setActive(active);
        return o;
    }
    Ref<Text> text(const std::string& name) { return &obj(name).addComponent<Text>(); }
    // Dereferences without a check, so the object must carry a ThirdPersonController, as those
    // from hero() and form() do.
    ThirdPersonController& health(GameObject& o) { return *o.getComponent<ThirdPersonController>(); }
    // Forms share the "Player" tag with the heroes. They start inactive, so a lookup by tag is not
    // meant to meet them before a test switches one on.
    GameObject& form(const std::string& name) {
        GameObject& o = obj(name, false);
        o.setTag("Player");
        o.addComponent<ThirdPersonController>();
        o.addComponent<Rigidbody>();
        return o;
    }

    /// The hero models share one collider hierarchy (the paths Continue walks).
    GameObject& hero(const std::string& name) {
        GameObject& h = obj(name, false);
        h.setTag("Player");
        h.addComponent<ThirdPersonController>();
        h.addComponent<Animator>();
        h.addComponent<CapsuleCollider>();
        // The creation order gives Model index 0, Body 1, Rig 2, Back 3 and Feet 4. Moving one of
        // these lines changes the paths below it.
        obj("Model", true, &h);
        obj("Body", true, &h).addComponent<BoxCollider>();
        GameObject& rig = obj("Rig", true, &h);
        obj("LegL", true, &rig).addComponent<CapsuleCollider>();
        obj("LegR", true, &rig).addComponent<CapsuleCollider>();
        // The innermost call runs first, so Spine becomes child 2 of the rig after the two legs,
        // followed by Chest and Neck as single children. The path from the hero to the neck is
        // therefore 2, 2, 0, 0.
        GameObject& neck = obj("Neck", true, &obj("Chest", true, &obj("Spine", true, &rig)));
        for (const char* side : {"L", "R"}) {
            GameObject& arm = obj(std::string("Arm") + side, true, &neck);
            obj(std::string("Shoulder") + side, true, &arm);
            // Shoulder takes index 0 and Elbow index 1, with the hand below the elbow. The left
            // hand is thus at 2, 2, 0, 0, 0, 1, 0 and the right hand at 2, 2, 0, 0, 2, 1, 0.
            obj(std::string("Hand") + side, true, &obj(std::string("Elbow") + side, true, &arm))
                .addComponent<CapsuleCollider>();
            // The head is added between the arms, which makes it child 1 of the neck and puts the
            // right arm at 2. Creating it after the loop would swap those two.
            if (*side == 'L') obj("Skull", true, &obj("Head", true, &neck)).addComponent<SphereCollider>();
        }
        // Carries no collider, but holds index 3 so that Feet lands on index 4.
        obj("Back", true, &h);
        obj("Feet", true, &h).addComponent<SphereCollider>();
        return h;
    }

    /// Builds the scene; `enemies[i]` is the enemy count of level i + 1 (0 when absent).
    void build(std::vector<int32_t> enemies = {3}) {
        GameObject& ads1 = obj("BigBannerAd");
        ads1.addComponent<BigBannerAd>();
        GameObject& ads2 = obj("AdsManager");
        ads2.addComponent<InterstitialAds>();
        ads2.addComponent<RewardedVideo>();
        for (const char* tag : {"JoyStick1", "JoyStick2"}) {
            GameObject& j = obj(tag);
            j.setTag(tag);
            joystick.push_back(&j.addComponent<Image>());
        }
        GameObject& ui = obj("PlayerUI");
        ui.setTag("PlayerUI");
        playerUi = &ui.addComponent<Canvas>();

        // Inactive while the fields are filled in, so the controller does not start with empty
        // lists. startLevel() switches it on.
        GameObject& gc = obj("GameController", false);
        ctl = &gc.addComponent<NewGameController>();
        NewGameController& c = *ctl;
        for (int i = 0; i < kCharacters; ++i) {
            c.PlayerFromIAP.push_back(&hero("Hero" + std::to_string(i)));
            c.Player_Profile.push_back(&obj("Portrait" + std::to_string(i), false));
        }
        for (int i = 0; i < kLevels; ++i) {
            GameObject& level = obj("Level" + std::to_string(i + 1), false);
            Level_Handler& lh = level.addComponent<Level_Handler>();
            // With the default {3}, level 1 gets three enemies and levels 2 to 40 get none. This
            // sets the number alone; no enemy objects are created.
            lh.NoOfEnemies = i < static_cast<int>(enemies.size()) ? enemies[static_cast<size_t>(i)] : 0;
            lh.SpawnPoint = &obj("Spawn", true, &level);
            // Each level has its own spot, so the hero's position tells which level was used:
            // level 3 has i = 2 and spawns at (20, 0, 5).
            lh.SpawnPoint->transform().setPosition({10.f * static_cast<float>(i), 0, 5});
            c.Levels.push_back(&level);
            c.cutscenes.push_back(&obj("Cut" + std::to_string(i + 1), false));
        }
        // Pairs each controller field with the name of a new inactive object. The element type is
        // written out because braced pairs give the compiler nothing to deduce it from. A further
        // panel field needs just one more row.
        for (auto [field, name] : std::initializer_list<std::pair<Ref<GameObject> NewGameController::*, const char*>>{
                 {&NewGameController::Pause_Panel, "PausePanel"},
                 {&NewGameController::Instruction_Panel, "InstructionPanel"},
                 {&NewGameController::Success_Panel, "SuccessPanel"},
                 {&NewGameController::Failed_Panel, "FailedPanel"},
                 {&NewGameController::Story_Canvas, "StoryCanvas"},
                 {&NewGameController::Restore_Panel, "RestorePanel"},
                 {&NewGameController::MobileControls, "MobileControls"},
                 {&NewGameController::Pausebtn, "Pausebtn"},
                 {&NewGameController::SwimControls, "SwimControls"},
                 {&NewGameController::cutsceneBtn, "cutsceneBtn"},
                 {&NewGameController::CutsceneCamera, "CutsceneCamera"},
                 {&NewGameController::Env_Camera, "EnvCamera"},
                 {&NewGameController::player_punch_btn, "PunchBtn"},
                 {&NewGameController::player_fire_btn, "FireBtn"},
                 {&NewGameController::BonusTimer, "BonusTimer"},
                 {&NewGameController::BombTimer, "BombTimer"},
                 {&NewGameController::Map, "Map"},
                 {&NewGameController::Double_coin_btn, "DoubleCoins"},
                 {&NewGameController::REC_Text, "REC"},
                 {&NewGameController::BatRedCanvas, "BatRedCanvas"},
                 {&NewGameController::BatYellowCanvas, "BatYellowCanvas"},
                 {&NewGameController::FlyCarCanvas, "FlyCarCanvas"},
                 {&NewGameController::FlyChairCanvas, "FlyChairCanvas"},
                 {&NewGameController::wheelchairCanvas, "WheelchairCanvas"}})
            c.*field = &obj(name, false);
        c.DisplayScore = text("Score");
        c.EnemyLeft = text("Kills");
        c.TotalEnemiesInLevel = text("Total");
        c.MissionSuccessScoreText = text("Won");
        c.Health_Bar_Front = &obj("HealthBar").addComponent<Image>();
        // One car and one canvas, kept at the same index.
        c.Cars = {&form("Car0")};
        c.car_canvases = {&obj("CarCanvas0", false)};
        c.BatRed = &form("BatRed");
        c.BatYellow = &form("BatYellow");
        c.FlyCar = &form("FlyCar");
        c.FlyChair = &form("FlyChair");
        c.WheelChair = &form("WheelChair");
        for (int i = 0; i < 10; ++i) c.CompleteParticle.push_back(&obj("Fx" + std::to_string(i), false));
        c.Sound_Win = &obj("Win").addComponent<AudioSource>();
        c.Sound_Loose = &obj("Lose").addComponent<AudioSource>();
        c.RateLink = "market://details?id=robotcity";
        c.MoreGamesLink = "https://play.example/dev";
    }

    /// Starts level `level` with character `character` and runs its first frame.
    void startLevel(int32_t level, int32_t character = 0) {
        // Both values are stored before the controller is activated, so it finds them when it
        // starts. Levels count from 1 and characters from 0, which makes (3, 1) the third level
        // with Hero1. build() must have run, as ctl is null until then.
        world.store().setInt("CurrentLevel", level);
        world.store().setInt("CurrentItemInPlay", character);
        ctl->gameObject().setActive(true);
        frame();
    }
    /// Through the cut-scene (skipped) and the instruction panel into play.
    void play(int32_t level, int32_t character = 0) {
        // The order matters: the cut-scene is skipped first, then the instruction panel is
        // confirmed. The last frame lets the controller update once in play.
        startLevel(level, character);
        ctl->cutsceneskip();
        ctl->Continue();
        frame();
    }

    // Needs a started level, since build() leaves Active_Player unset.
    GameObject& heroObj() { return *ctl->Active_Player; }
    bool check() const {
        // Reads the field by name through the type description, so renaming it breaks this at run
        // time and not at compile time. std::get throws if the value is not a bool.
        Value v = ctl->type().field("check")->get(*ctl);
        return std::get<bool>(v.data);
    }
    int32_t score() { return world.store().getInt("Score", 0); }

    AdCalls ads;
    // Set by build(); null before that.
    NewGameController* ctl = nullptr;
    // Holds JoyStick1 at index 0 and JoyStick2 at index 1.
    std::vector<Image*> joystick;
    Canvas* playerUi = nullptr;
};

}  // namespace rc::test
