// The end of a level in the gameplay scene: win, revive offer, failure, double coins.
#include <string>
#include <utility>

#include "engine/core/world.h"
#include "common/stored_keys.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "ads/ad_calls.h"
#include "common/display.h"
#include "forms/form_numbers.h"
#include "flow/level_manager.h"
#include "flow/level_outcome.h"
#include "flow/play_scene_exits.h"
#include "flow/new_game_controller.h"
#include "kits/character/third_person_controller.h"

namespace rc {

namespace {

// False means there was no object or no Rigidbody on it, so the callers can stop at that step.
bool freezeBody(const Ref<GameObject>& o) {
    Rigidbody* body = o ? o->getComponent<Rigidbody>() : nullptr;
    if (!body) return false;
    body->freezeAll();
    return true;
}

}  // namespace

// Greater or equal: two kills counted between frame checks may jump past the count.
void NewGameController::level_Complete(int32_t enemies) {
    // `check` latches the outcome: after a win or a failure nothing passes here until it is
    // cleared, as REALRestoreVideo does. With `enemies` = 5, a Kill of 4 returns and a Kill of 6
    // goes on to the win.
    if (Kill < enemies || check) return;
    // Done before the latch is set, so when the text can't be written the win does not start and a
    // later call may try again.
    if (!setText(MissionSuccessScoreText, std::to_string(coinsFor(Kill)))) return;
    MissionSuccess();
    check = true;
}

void NewGameController::AllPanelsOff() { allPanelsOff(); }

// The time scale returns to 1 only after all eight objects are hidden. On false it is left as it
// was, and the objects before the failing one stay hidden.
bool NewGameController::allPanelsOff() {
    for (const Ref<GameObject>* panel : {&Pause_Panel, &Instruction_Panel, &Success_Panel, &Failed_Panel,
                                         &MobileControls, &player_fire_btn, &SwimControls, &Pausebtn})
        if (!setShown(*panel, false)) return false;
    world().setTimeScale(1);
    return true;
}

// Each early return keeps what was done before it, so the order matters: flags, panels, stars,
// level record, coins, vehicle, and last the coroutine that brings up the success panel.
void NewGameController::MissionSuccess() {
    World& w = world();
    Store& store = w.store();
    MissionComplete = true;
    // Set before the first step that can stop, so level_Complete cannot start a second win and pay
    // the coins twice.
    check = true;
    setJoystickImages(w, false);
    if (!allPanelsOff()) return;

    float h = 0;
    if (!heroHealth(h)) return;
    // A result of 0 leaves starsNumber at its earlier value.
    if (const int32_t stars = storeStars(store, currentLevel(0), h)) starsNumber = stars;

    LevelManager::LevelCompleted(w);
    // The payout and the text below use the same coinsFor(Kill), so the panel shows what was
    // added.
    addScore(store, coinsFor(Kill));
    if (!setText(MissionSuccessScoreText, std::to_string(coinsFor(Kill)))) return;

    if (drivingCar() && (!setShown(RCCCanvas_car, false) || !freezeBody(car))) return;
    setRideCanvases(false, RideWalk::Each);
    startRoutine(successRoutine());
}

// The two waits add up to 5.5 between the ad calls and the success panel. A missing part on the
// way ends the coroutine, and the panel then stays hidden.
Routine NewGameController::successRoutine() {
    World& w = world();
    if (!requestBigBanner(w) || !showInterstitial(w)) co_return;
    co_await wait(1.5);
    if (!Player_animator) co_return;
    Player_animator->Play("Victory");
    // The list must hold at least nine entries: with seven, those seven light up and i = 7 ends
    // the routine before the win sound.
    for (size_t i = 0; i < 9; ++i)
        if (i >= CompleteParticle.size() || !setShown(CompleteParticle[i], true)) co_return;
    if (!Sound_Win) co_return;
    Sound_Win->Play();
    if (!setShown(Map, false)) co_return;
    co_await wait(4.0);
    setShown(Success_Panel, true);
}

// Only starts the ad; the revival itself is the work of REALRestoreVideo.
void NewGameController::RestoreVideo() {
    world().setTimeScale(1);
    showRewardedVideo(world(), "Revive_Player");
}

// Puts the player back into the same level with Kill unchanged. `check` is cleared last, so a step
// that stops early leaves the outcome latched.
void NewGameController::REALRestoreVideo() {
    World& w = world();
    if ((drivingCar() || inWheelchair()) && !setPlayerUiOrder(0)) return;
    w.setTimeScale(1);
    GameObject* level = levelEntry(Levels, 1);
    if (!level) return;
    level->setActive(true);
    if (!setShown(Restore_Panel, false)) return;

    // Only the forms that died come back; the others keep their health.
    const std::pair<Ref<GameObject>*, Ref<GameObject>*> forms[] = {
        {&car, &RCCCanvas_car},   {&BatRed, &BatRedCanvas},   {&BatYellow, &BatYellowCanvas},
        {&FlyCar, &FlyCarCanvas}, {&FlyChair, &FlyChairCanvas}, {&WheelChair, &wheelchairCanvas}};
    for (auto [form, canvas] : forms) {
        // An empty form, or one without a character controller, is skipped and does not stop the
        // revival.
        ThirdPersonController* c = *form ? (*form)->getComponent<ThirdPersonController>() : nullptr;
        // A form at 0 gets 80 and its canvas back; one at 35 keeps both its health and its canvas
        // state.
        if (c && c->currentHealth <= 0) {
            c->setHealth(80);
            if (!setShown(*canvas, true)) return;
        }
    }
    float h = 0;
    if (!heroHealth(h)) return;
    if (h <= 0) setHeroHealth(80);
    check = false;
}

// Ends the level without a revival: the loss sound plays and the map, hero and offer go before
// MissionFailed brings up its own panel.
void NewGameController::SkipRespawnFunc() {
    World& w = world();
    if ((drivingCar() || inWheelchair()) && !setPlayerUiOrder(0)) return;
    w.setTimeScale(1);
    if (!Sound_Loose) return;
    Sound_Loose->Play();
    if (!setShown(Map, false) || !setShown(Active_Player, false) || !setShown(Restore_Panel, false)) return;
    MissionFailed();
}

void NewGameController::MissionFailed() {
    World& w = world();
    // Latched first, so kills counted from now on cannot turn the failure into a win.
    check = true;
    if (!setShown(Failed_Panel, true)) return;
    GameObject* level = levelEntry(Levels, 1);
    if (!level) return;
    level->setActive(false);
    setJoystickImages(w, false);
    // A failed level pays for its kills too.
    addScore(w.store(), coinsFor(Kill));

    // onFoot looks at the car's number alone, so a hero on a bat or in the wheelchair takes this
    // branch too.
    if (onFoot()) {
        if (!Active_Player) return;
        Active_Player->setActive(false);
        Transform& t = Active_Player->transform();
        // Deactivated and also moved by 1000 times his right vector, far away from where he fell.
        t.translate(t.right() * 1000.f);
    } else if (drivingCar()) {
        if (!setShown(RCCCanvas_car, false) || !freezeBody(car) || !setShown(car, false)) return;
    }
    setRideCanvases(false, RideWalk::EachBatAlone);
    // The ads come after the scene is settled, and the banner is asked for only if the
    // interstitial call succeeded.
    if (!showInterstitial(w)) return;
    requestBigBanner(w);
}

void NewGameController::WatchVideo() { showRewardedVideo(world(), "Double_The_Coins"); }

// Pays out separately from WatchVideo, which only starts the ad.
void NewGameController::RealWatchVideo() { doubleTheBalance(world(), Double_coin_btn); }

void NewGameController::WatchVideoAd() { showRewardedVideo(world()); }

}  // namespace rc
