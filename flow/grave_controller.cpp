/*
 * Takes a level from set-up to its outcome around one latch, check. start shows the level and
 * picks the hero; the level's Level_Handler publishes its enemy count, which lateUpdate reads and
 * passes to level_Complete to compare with Kill. While check is true, neither death nor victory is
 * tested; start and REALRestoreVideo clear it. A death offers a revival, which leads either back
 * into play or through SkipRespawnFunc to MissionFailed. Many steps are chained, so a missing
 * object ends the method at that point.
 */
#include "flow/grave_controller.h"

#include <string>

#include "ads/ad_calls.h"
#include "common/display.h"
#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/services/app_services.h"
#include "engine/services/log.h"
#include "engine/store/store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/level_handler.h"
#include "flow/level_manager.h"
#include "flow/level_outcome.h"
#include "flow/play_scene_exits.h"
#include "forms/form_numbers.h"
#include "kits/character/third_person_controller.h"

namespace rc {

namespace {

// Negative indexes are refused before the cast to unsigned, where -1 would become a huge number.
// The 64-bit index lets callers subtract 1 from any stored 32-bit level without overflow.
GameObject* entry(const std::vector<Ref<GameObject>>& list, int64_t index) {
    if (index < 0 || static_cast<uint64_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

// These levels need an entry in cutscenes at the level number itself.
bool opensWithCutscene(int32_t level) { return level == 41 || level == 46 || level == 51; }

void menuMusicOff(World& w) {
    GameObject* music = w.findWithTag("sound");
    if (AudioSource* a = music ? music->getComponent<AudioSource>() : nullptr) a->setEnabled(false);
}

}  // namespace

// The caller chooses the value for a level that was never stored: levelObject passes 1 and so
// falls back to the first level, while the cut-scene and button tests pass 0, which matches none
// of their levels.
int32_t GraveController::currentLevel(int32_t absent) const {
    return keys::CurrentLevel.read(world().store(), absent);
}

// Levels counts from 0 and level numbers from 1, so level 41 is Levels[40].
GameObject* GraveController::levelObject() const { return entry(Levels, int64_t{currentLevel(1)} - 1); }

// No 1 is subtracted here: level 46 uses cutscenes[46], so the list must reach index 51 for the
// last cut-scene.
GameObject* GraveController::cutsceneObject() const { return entry(cutscenes, currentLevel(0)); }

// On false, out keeps its old value, so callers must test the result before using it. The
// component is looked up on each call and therefore follows a change of Active_Player.
bool GraveController::heroHealth(float& out) const {
    ThirdPersonController* h = Active_Player ? Active_Player->getComponent<ThirdPersonController>() : nullptr;
    if (!h) return false;
    out = h->currentHealth;
    return true;
}

void GraveController::setHeroHealth(int32_t v) {
    if (ThirdPersonController* h = Active_Player ? Active_Player->getComponent<ThirdPersonController>() : nullptr)
        h->setHealth(v);
}

// ---- creation and level start ----

void GraveController::awake() {
    // The chosen character goes active at creation, ahead of start, which shows the level whose
    // Level_Handler looks for the hero by tag.
    if (GameObject* hero = entry(PlayerFromIAP, keys::CurrentItemInPlay.read(world().store())))
        hero->setActive(true);
}

void GraveController::start() {
    World& w = world();
    Store& store = w.store();
    // Kill outlives the scene; without this reset, kills from the previous run would count towards
    // this level's win.
    Kill = 0;
    if (!setShown(MobileControls, false) || !setShown(Pausebtn, false)) return;
    setJoystickImages(w, false);

    // A level that cannot be shown cannot be played, so nothing may be won or lost in it.
    GameObject* level = levelObject();
    if (!level) {
        w.log().warning("GraveScene has no level " + std::to_string(currentLevel(1)));
        check = true;
        return;
    }
    level->setActive(true);
    if (!setShown(Instruction_Panel, true)) return;

    if (opensWithCutscene(currentLevel(0))) {
        GameObject* cut = cutsceneObject();
        if (!cut) return;
        // The cut-scene takes the view: its camera replaces the scene's and the instruction panel
        // just shown is hidden again, until the timeline or the skip button brings it back.
        cut->setActive(true);
        if (!setShown(CutsceneCamera, true) || !setShown(Env_Camera, false) || !setShown(Instruction_Panel, false))
            return;
        // The timeline runs on its own; start goes on to pick the hero and open the outcome tests
        // while the cut-scene plays.
        startRoutine(cutsceneTimeline());
    }

    // Uses the same stored index as awake, so this is the character already activated there.
    Active_Player = entry(PlayerFromIAP, keys::CurrentItemInPlay.read(store));
    if (!Active_Player) {
        w.log().warning("GraveScene has no character " + std::to_string(keys::CurrentItemInPlay.read(store)));
        check = true;
        return;
    }
    Player_animator = Active_Player->getComponent<Animator>();
    if (!setText(DisplayScore, std::to_string(keys::Score.read(store)))) return;

    // From here on lateUpdate may decide the level, now that the hero and the score text are in
    // place.
    check = false;
    // The form numbers are statics as well. A ride left over from another scene would make onFoot
    // false, and the health bar would then not be updated here.
    clearFormNumbers();
    // Nothing in this scene switches the menu music back on.
    menuMusicOff(w);
}

// ---- cut-scene ----

Routine GraveController::cutsceneTimeline() {
    // The skip button appears at 6 seconds and the cut-scene ends at 20 seconds unless it was
    // skipped.
    invoke("CutSceneBtnShow", 6.0);
    co_await wait(20.0);
    // cutsceneskip has already made these switches. Without this test, a player who skipped and
    // pressed Continue would get the instruction panel back at 20 seconds, in the middle of play.
    if (cutsceneskipbool) co_return;
    if (!setShown(Map, false) || !setShown(Instruction_Panel, true) || !setShown(cutsceneBtn, false) ||
        !setShown(Env_Camera, true) || !setShown(CutsceneCamera, false))
        co_return;
    if (GameObject* cut = cutsceneObject()) cut->setActive(false);
}

void GraveController::CutSceneBtnShow() { setShown(cutsceneBtn, true); }

void GraveController::cutsceneskip() {
    // Set before the chain, so the waiting timeline gives up even if one of the objects below is
    // missing.
    cutsceneskipbool = true;
    if (!setShown(Instruction_Panel, true) || !setShown(CutsceneCamera, false) || !setShown(Env_Camera, true) ||
        !setShown(cutsceneBtn, false) || !setShown(Map, false))
        return;
    if (GameObject* cut = cutsceneObject()) cut->setActive(false);
}

// ---- controls ----

// Odd levels fight with fists, even levels with the gun; other numbers touch neither.
bool GraveController::showAttackButton(bool alsoControls) {
    // Level 41 gives 41 % 2 = 1 and shows the punch button; level 46 gives 0 and shows the fire
    // button. A level outside 41 to 60 returns true with nothing changed, even the controls asked
    // for by alsoControls. False means that an object was missing.
    const int32_t L = currentLevel(0);
    if (L < 41 || L > 60) return true;
    if (alsoControls && !setShown(MobileControls, true)) return false;
    const bool punch = L % 2 == 1;
    return setShown(punch ? player_punch_btn : player_fire_btn, true) &&
           setShown(punch ? player_fire_btn : player_punch_btn, false);
}

void GraveController::Continue() {
    World& w = world();
    if (!hideBigBanner(w)) return;
    w.setTimeScale(1);
    if (!setShown(Instruction_Panel, false) || !setShown(MobileControls, true) || !setShown(Pausebtn, true)) return;
    // The line above has already shown the controls, so only the attack button is left to choose.
    // Resume passes true instead, because Pause hides the controls.
    if (!showAttackButton(false)) return;
    setJoystickImages(w, true);
}

// ---- per frame ----

void GraveController::update() {
    // Killeft is the number of kills made so far, not the number remaining; the level's total is
    // shown separately by lateUpdate.
    Killeft = Kill;
    setText(EnemyLeft, std::to_string(Killeft));
}

// The steps run on their own: one missing display must not stop the win test.
void GraveController::lateUpdate() {
    World& w = world();
    float h = 0;
    // Death is tested before victory. Setting check here makes level_Complete return later in the
    // same frame, so a hero who dies along with the last enemy has lost. Without a hero component
    // no death is detected.
    if (heroHealth(h) && h <= 0 && !check) {
        check = true;
        // Time nearly stops while the player chooses; RestoreVideo, REALRestoreVideo and
        // SkipRespawnFunc each set it back to 1.
        if (setShown(Restore_Panel, true)) w.setTimeScale(0.001);
    }
    setText(DisplayScore, std::to_string(keys::Score.read(w.store())));
    // Read again each frame because Level_Handler publishes the count in its own awake and start,
    // which may come after this controller's start.
    LevelEnemies = Level_Handler::enemies_count;
    setText(TotalEnemiesInLevel, std::to_string(LevelEnemies));
    level_Complete(LevelEnemies);
    // Health is scaled from 0..100 to a fill of 0..1, so a revived hero with 80 gets 0.8. The bar
    // stands still once check is set.
    if (onFoot() && !check && Health_Bar_Front && heroHealth(h)) Health_Bar_Front->fillAmount = h / 100.f;
}

// ---- pause and the ways out ----

void GraveController::Pause() {
    World& w = world();
    if (!requestBigBanner(w) || !setShown(Pause_Panel, true)) return;
    setJoystickImages(w, false);
    // The controls and the fire button are hidden only on foot; Resume restores them through
    // showAttackButton.
    if (onFoot() && (!setShown(MobileControls, false) || !setShown(player_fire_btn, false))) return;
    w.setTimeScale(0.0001);
}

void GraveController::Resume() {
    World& w = world();
    if (!hideBigBanner(w) || !showInterstitial(w)) return;
    w.setTimeScale(1);
    if (!setShown(Pause_Panel, false)) return;
    setJoystickImages(w, true);
    showAttackButton(true);
}

void GraveController::Restart() {
    World& w = world();
    menuMusicOff(w);
    if (!showInterstitial(w) || !hideBigBanner(w)) return;
    // Undoes the 0.0001 set by Pause before the scene changes.
    w.setTimeScale(1);
    w.scenes().load("Loading");
    clearFormNumbers();
}

void GraveController::Goto_Level_Selection() {
    World& w = world();
    if (!hideBigBanner(w)) return;
    // Leaves a request for the level screen: with both keys at 3, LevelManager hides its mode
    // screen, opens mode 3 directly and then clears the request.
    if (keys::LevelSelection.read(w.store()) == 3) keys::LevelKelvo.write(w.store(), 3);
    Kill = 0;
    w.scenes().load("LoadingLevelManager");
}

void GraveController::Goto_MainMenu() { leaveForMainMenu(world()); }

void GraveController::Rate_now() { rateAndLeave(world(), RateLink); }

void GraveController::MoreGames() { openMoreGames(world(), MoreGamesLink); }

// ---- outcome ----

// Greater or equal: two kills counted between frame checks may jump past the count.
void GraveController::level_Complete(int32_t enemies) {
    // With 5 enemies, 4 kills return here while 5 or 6 win. A count of 0 wins at the first test,
    // which is why the level must publish its count in time.
    if (Kill < enemies || check) return;
    if (!setText(MissionSuccessScoreText, std::to_string(coinsFor(Kill)))) return;
    MissionSuccess();
    check = true;
}

void GraveController::AllPanelsOff() { allPanelsOff(); }

// Stops at the first missing panel and then leaves the time scale alone. The result lets
// MissionSuccess stop too; the public AllPanelsOff drops it so that it can be registered as a
// button operation.
bool GraveController::allPanelsOff() {
    for (const Ref<GameObject>* panel :
         {&Pause_Panel, &Instruction_Panel, &Success_Panel, &Failed_Panel, &MobileControls, &player_fire_btn, &Pausebtn})
        if (!setShown(*panel, false)) return false;
    world().setTimeScale(1);
    return true;
}

void GraveController::MissionSuccess() {
    World& w = world();
    Store& store = w.store();
    MissionComplete = true;
    // Set before anything that can return early, so the win is not started again on the next
    // frame.
    check = true;
    setJoystickImages(w, false);
    if (!allPanelsOff()) return;

    float h = 0;
    if (!heroHealth(h)) return;
    // A result of 0 stars keeps the previous starsNumber.
    if (const int32_t stars = storeStars(store, currentLevel(0), h)) starsNumber = stars;
    // Flags this level as open, from which LevelManager later works out the next one to unlock.
    LevelManager::LevelCompleted(w);
    addScore(store, coinsFor(Kill));
    // level_Complete has already written this text, but MissionSuccess is also registered as an
    // operation and may be called without it.
    if (!setText(MissionSuccessScoreText, std::to_string(coinsFor(Kill)))) return;
    startRoutine(successRoutine());
}

// The ads wait for the celebration and come with the panel.
Routine GraveController::successRoutine() {
    World& w = world();
    // The victory animation starts after 1.5 seconds and the panel comes 4 seconds later, about
    // 5.5 seconds after the win. Both ad calls must succeed for the panel to be shown.
    co_await wait(1.5);
    if (!Player_animator) co_return;
    Player_animator->Play("Victory");
    if (CompleteParticle.empty() || !setShown(CompleteParticle[0], true)) co_return;
    if (!Sound_Win) co_return;
    Sound_Win->Play();
    if (!setShown(Map, false)) co_return;
    co_await wait(4.0);
    if (!requestBigBanner(w) || !showInterstitial(w)) co_return;
    setShown(Success_Panel, true);
}

void GraveController::RestoreVideo() {
    world().setTimeScale(1);
    // This only asks for the video. check stays true, so the hero's zero health does not trigger
    // the death step again before REALRestoreVideo carries out the revival.
    showRewardedVideo(world(), "Revive_Player");
}

void GraveController::REALRestoreVideo() {
    world().setTimeScale(1);
    GameObject* level = levelObject();
    if (!level) return;
    level->setActive(true);
    if (!setShown(Restore_Panel, false)) return;
    float h = 0;
    if (!heroHealth(h)) return;
    // Health must be above 0 before check is cleared, or the next lateUpdate would open the
    // restore panel again. A hero who still has health keeps it.
    if (h <= 0) setHeroHealth(80);
    check = false;
}

void GraveController::SkipRespawnFunc() {
    world().setTimeScale(1);
    if (!Sound_Loose) return;
    Sound_Loose->Play();
    if (!setShown(Map, false) || !setShown(Active_Player, false) || !setShown(Restore_Panel, false)) return;
    MissionFailed();
}

void GraveController::MissionFailed() {
    World& w = world();
    // Closes both tests in lateUpdate, so a failed level cannot be won afterwards.
    check = true;
    if (!setShown(Failed_Panel, true)) return;
    if (!requestBigBanner(w) || !showInterstitial(w)) return;
    GameObject* level = levelObject();
    if (!level) return;
    level->setActive(false);
    setJoystickImages(w, false);
    // A failed level pays for its kills too.
    addScore(w.store(), coinsFor(Kill));
    if (onFoot() && Active_Player) {
        Active_Player->setActive(false);
        Transform& t = Active_Player->transform();
        t.translate(t.right() * 1000.f);
    }
}

void GraveController::WatchVideo() { showRewardedVideo(world(), "Double_The_Coins"); }

void GraveController::RealWatchVideo() { doubleTheBalance(world(), Double_coin_btn); }

// Without a tag, Reward_Check keeps the value set by an earlier request.
void GraveController::WatchVideoAD() { showRewardedVideo(world()); }

void GraveController::describe(Describe<GraveController>& d) {
    using G = GraveController;
    // The statics are registered as globals, apart from the per-object fields below.
    d.global("LevelEnemies", &G::LevelEnemies)
        .global("Kill", &G::Kill)
        .global("starsNumber", &G::starsNumber)
        .global("MissionComplete", &G::MissionComplete);
    d.field("Player_animator", &G::Player_animator)
        .field("PlayerFromIAP", &G::PlayerFromIAP)
        .field("Active_Player", &G::Active_Player)
        .field("cutscenes", &G::cutscenes)
        .field("Levels", &G::Levels)
        .field("Pause_Panel", &G::Pause_Panel)
        .field("Instruction_Panel", &G::Instruction_Panel)
        .field("Success_Panel", &G::Success_Panel)
        .field("Failed_Panel", &G::Failed_Panel)
        .field("Restore_Panel", &G::Restore_Panel)
        .field("MobileControls", &G::MobileControls)
        .field("Pausebtn", &G::Pausebtn)
        .field("DisplayScore", &G::DisplayScore)
        .field("EnemyLeft", &G::EnemyLeft)
        .field("TotalEnemiesInLevel", &G::TotalEnemiesInLevel)
        .field("MissionSuccessScoreText", &G::MissionSuccessScoreText)
        .field("check", &G::check)
        .field("cutsceneBtn", &G::cutsceneBtn)
        .field("CutsceneCamera", &G::CutsceneCamera)
        .field("Env_Camera", &G::Env_Camera)
        .field("player_punch_btn", &G::player_punch_btn)
        .field("player_fire_btn", &G::player_fire_btn)
        .field("Killeft", &G::Killeft)
        .field("Health_Bar_Front", &G::Health_Bar_Front)
        .field("cutsceneskipbool", &G::cutsceneskipbool)
        .field("Map", &G::Map)
        .field("CompleteParticle", &G::CompleteParticle)
        .field("Sound_Loose", &G::Sound_Loose)
        .field("Sound_Win", &G::Sound_Win)
        .field("Double_coin_btn", &G::Double_coin_btn)
        .field("RateLink", &G::RateLink)
        .field("MoreGamesLink", &G::MoreGamesLink);
    // Operations are found by these strings: cutsceneTimeline calls "CutSceneBtnShow" by name, so
    // a rename must change both places.
    d.op("Continue", &G::Continue)
        .op("cutsceneskip", &G::cutsceneskip)
        .op("CutSceneBtnShow", &G::CutSceneBtnShow)
        .op("Pause", &G::Pause)
        .op("Resume", &G::Resume)
        .op("Restart", &G::Restart)
        .op("Goto_Level_Selection", &G::Goto_Level_Selection)
        .op("Goto_MainMenu", &G::Goto_MainMenu)
        .op("Rate_now", &G::Rate_now)
        .op("MoreGames", &G::MoreGames)
        .op("level_Complete", &G::level_Complete)
        .op("MissionSuccess", &G::MissionSuccess)
        .op("AllPanelsOff", &G::AllPanelsOff)
        .op("RestoreVideo", &G::RestoreVideo)
        .op("REALRestoreVideo", &G::REALRestoreVideo)
        .op("SkipRespawnFunc", &G::SkipRespawnFunc)
        .op("MissionFailed", &G::MissionFailed)
        .op("WatchVideo", &G::WatchVideo)
        .op("RealWatchVideo", &G::RealWatchVideo)
        .op("WatchVideoAD", &G::WatchVideoAD);
}

}  // namespace rc
