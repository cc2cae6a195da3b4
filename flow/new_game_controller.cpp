/*
 * Runs a play scene from its cut-scene through play, pause and the ways out. start picks the level
 * and character from stored numbers and starts the cut-scene routine; Continue then prepares the
 * hero's colliders and shows the controls. Each lateUpdate carries a form's death over to the
 * hero, tests the hero's health and passes the enemy count to level_Complete. The flag check is
 * shared by these steps: while it is true, the death test and the health bar rest. Many handlers
 * chain setShown calls and stop at the first one that returns false, so the order of the calls
 * decides what has already happened by then.
 */
#include "flow/new_game_controller.h"

#include <array>
#include <string>

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/services/log.h"
#include "engine/services/app_services.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ads/ad_calls.h"
#include "common/display.h"
#include "forms/form_numbers.h"
#include "flow/level_handler.h"
#include "flow/level_manager.h"
#include "flow/play_scene_exits.h"
#include "kits/character/third_person_controller.h"

namespace rc {

namespace {

// Serves the hero and the ridden forms alike, since each carries its health in the same component.
// An empty reference and an object without that component both give null.
ThirdPersonController* healthOf(const Ref<GameObject>& o) {
    return o ? o->getComponent<ThirdPersonController>() : nullptr;
}

// The indexes come from stored numbers, so a value outside the list gives null instead of reading
// past its end.
GameObject* entry(const std::vector<Ref<GameObject>>& list, int64_t index) {
    if (index < 0 || static_cast<uint64_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

/// The object under `root` at a path of child indices.
GameObject* childAt(GameObject* root, std::initializer_list<size_t> path) {
    // The path {2, 0} means child 2 of root, then child 0 of that. Null is tested before every
    // step, and an empty path gives root itself.
    for (size_t i : path) {
        if (!root) return nullptr;
        root = root->child(i);
    }
    return root;
}

// Disables the component but leaves it on its object. False means that the path or the component
// was not found, which lets callers chain these calls with &&.
template <class C>
bool switchOff(GameObject* root, std::initializer_list<size_t> path) {
    GameObject* o = childAt(root, path);
    C* c = o ? o->getComponent<C>() : nullptr;
    if (!c) return false;
    c->setEnabled(false);
    return true;
}

}  // namespace

// The caller picks the value that stands for an unset level: start passes 1, while Continue and
// applyRecText pass 0.
int32_t NewGameController::currentLevel(int32_t absent) const {
    return keys::CurrentLevel.read(world().store(), absent);
}

// Levels count from 1 and lists from 0: level 1 gives entry 0, and level 0 gives index -1 and so
// null. Widening to 64 bits before the subtraction keeps the smallest 32-bit value from
// overflowing.
GameObject* NewGameController::levelEntry(const std::vector<Ref<GameObject>>& list, int32_t absent) const {
    return entry(list, int64_t{currentLevel(absent)} - 1);
}

// Leaves out untouched when it returns false. lateUpdate starts its number at 0 and must test the
// result first, or a missing hero would count as dead.
bool NewGameController::heroHealth(float& out) const {
    ThirdPersonController* h = healthOf(Active_Player);
    if (!h) return false;
    out = h->currentHealth;
    return true;
}

// Does nothing when there is no active hero or it has no health component.
void NewGameController::setHeroHealth(int32_t v) {
    if (ThirdPersonController* h = healthOf(Active_Player)) h->setHealth(v);
}

// Returns false and changes nothing when no object is tagged PlayerUI or the tagged one has no
// Canvas.
bool NewGameController::setPlayerUiOrder(int32_t order) {
    GameObject* ui = world().findWithTag("PlayerUI");
    Canvas* canvas = ui ? ui->getComponent<Canvas>() : nullptr;
    if (!canvas) return false;
    canvas->sortingOrder = order;
    return true;
}

void NewGameController::setRideCanvases(bool show, RideWalk walk) {
    struct Ride {
        bool (*inUse)();
        Ref<GameObject> NewGameController::*canvas;
    };
    // The order of this table matters for RideWalk::FirstOnly, which handles just the first ride
    // in use. If the red bat and the fly car both counted as in use, only the red bat's canvases
    // would change. Each row pairs the test for a ride with the member that holds its canvas, so a
    // new ride needs both.
    const std::array<Ride, 5> rides{{{ridingRedBat, &NewGameController::BatRedCanvas},
                                     {inWheelchair, &NewGameController::wheelchairCanvas},
                                     {ridingFlyCar, &NewGameController::FlyCarCanvas},
                                     {ridingYellowBat, &NewGameController::BatYellowCanvas},
                                     {ridingFlyChair, &NewGameController::FlyChairCanvas}}};
    for (const Ride& r : rides) {
        // Skipping comes before the in-use test, so a wheelchair in use keeps its canvas as it is
        // under this walk.
        if (walk == RideWalk::EachButWheelchair && r.inUse == inWheelchair) continue;
        if (!r.inUse()) continue;
        setShown(this->*r.canvas, show);
        // The red bat's controls live on two canvases.
        if (r.inUse == ridingRedBat && walk != RideWalk::EachBatAlone) setShown(FlyChairCanvas, show);
        if (walk == RideWalk::FirstOnly) return;
    }
}

// ---- creation and level start ----

void NewGameController::awake() {
    // Turns on the chosen character before start looks it up again by the same index. An index
    // outside the list is passed over here; start is the one that logs it and closes the level.
    const int32_t c = keys::CurrentItemInPlay.read(world().store());
    if (GameObject* hero = entry(PlayerFromIAP, c)) hero->setActive(true);
}

// Builds the level in steps that depend on each other: displays off, level and cut-scene on,
// portrait and camera on, then the hero references. The two refusals that log a warning set check
// to true, so lateUpdate cannot open Restore_Panel for a level that never began. Only a run that
// gets past every test sets check to false.
void NewGameController::start() {
    World& w = world();
    Store& store = w.store();
    const int32_t c = keys::CurrentItemInPlay.read(store);

    dayskybox = 0;
    if (!setShown(BombTimer, false)) return;
    Kill = 0;
    if (!setShown(MobileControls, false) || !setShown(Pausebtn, false)) return;
    setJoystickImages(w, false);

    // Without a chosen level the scene plays level 1; record that, so its stars and
    // completion are not filed under level 0 by the readers that default to 0.
    if (!keys::CurrentLevel.stored(store)) keys::CurrentLevel.write(store, 1);
    GameObject* level = levelEntry(Levels, 1);
    GameObject* cut = levelEntry(cutscenes, 1);
    // A level that cannot be shown cannot be played, so nothing may be won or lost in it.
    if (!level || !cut) {
        w.log().warning("GamePlay has no level " + std::to_string(currentLevel(1)));
        check = true;
        return;
    }
    level->setActive(true);
    cut->setActive(true);

    // Portrait and hero share one index, and both are looked up before either is used, so a
    // character without a hero model does not leave its portrait showing.
    GameObject* portrait = entry(Player_Profile, c);
    if (!portrait || !entry(PlayerFromIAP, c)) {
        w.log().warning("GamePlay has no character " + std::to_string(c));
        check = true;
        return;
    }
    portrait->setActive(true);
    if (!setShown(CutsceneCamera, true)) return;
    // The routine is already running when the steps below may return early, so the cut-scene still
    // ends on its own.
    startRoutine(cutsceneTimeline());

    // From here on heroHealth, setHeroHealth, the collider changes and the on-foot health bar all
    // work through this reference.
    Active_Player = entry(PlayerFromIAP, c);
    if (!Active_Player) return;
    Player_animator = Active_Player->getComponent<Animator>();

    if (!setText(DisplayScore, std::to_string(keys::Score.read(store)))) return;

    check = false;
    clearFormNumbers();
    applyRecText();
}

// Shows or hides the notice by level, character and mode. In mode 1, character 1 sees it from
// level 10 to 20, so level 9 hides it and level 12 shows it. Where no branch matches, such as
// character 3 in mode 1, the object keeps the state it had.
void NewGameController::applyRecText() {
    if (!REC_Text) return;
    const int32_t L = currentLevel(0);
    const int32_t c = keys::CurrentItemInPlay.read(world().store());
    // Per mode, the first level at which each of the first characters gets the notice.
    auto showFrom = [&](int32_t from, int32_t last) { REC_Text->setActive(L >= from && L <= last); };
    if (LevelManager::levelMode == 1) {
        if (c == 0) showFrom(5, 20);
        else if (c == 1) showFrom(10, 20);
        else if (c == 2) showFrom(15, 20);
    } else if (LevelManager::levelMode == 2) {
        if (c == 0) showFrom(25, 39);
        else if (c == 1) showFrom(30, 39);
        else if (c == 2) showFrom(35, 39);
        else if (c == 3) REC_Text->setActive(false);
    }
}

// ---- cut-scene ----

Routine NewGameController::cutsceneTimeline() {
    // The skip button appears after 6 seconds and the cut-scene ends by itself after 20. Both
    // waits begin together, because invoke only schedules its call and does not hold up the
    // routine.
    invoke("CutSceneBtnShow", 6.0);
    co_await wait(20.0);
    // Skipping does not stop this routine; it only sets the flag. After a skip at second 8 the
    // routine still wakes at second 20, and without this test it would open Instruction_Panel
    // again in the middle of play.
    if (cutsceneskipbool) co_return;
    if (!setShown(Map, false) || !setShown(Instruction_Panel, true) || !setShown(cutsceneBtn, false) ||
        !setShown(Env_Camera, true) || !setShown(CutsceneCamera, false))
        co_return;
    if (GameObject* cut = levelEntry(cutscenes, 1)) cut->setActive(false);
}

void NewGameController::CutSceneBtnShow() { setShown(cutsceneBtn, true); }

void NewGameController::cutsceneskip() {
    // Set before the displays change, so that the waiting cutsceneTimeline stands down even if one
    // of the calls below returns early.
    cutsceneskipbool = true;
    if (!setShown(Instruction_Panel, true) || !setShown(CutsceneCamera, false) || !setShown(Env_Camera, true) ||
        !setShown(cutsceneBtn, false) || !setShown(Map, false))
        return;
    if (GameObject* cut = levelEntry(cutscenes, 1)) cut->setActive(false);
}

// ---- instruction panel and story panel ----

// The bonus levels slim the hero down to fit their courses; every hero model shares
// the hierarchy these child paths walk.
bool NewGameController::applyLevelColliders(int32_t L) {
    // Returns false as soon as a display or collider is missing, and Continue then stops before it
    // changes the time scale. Colliders switched off before that point stay off. Levels not named
    // here return true with nothing changed.
    GameObject* hero = Active_Player.get();
    if (L == 4 || L == 31) {
        return setShown(BonusTimer, true) && switchOff<BoxCollider>(hero, {1}) &&
               switchOff<CapsuleCollider>(hero, {2, 2, 0, 0, 0, 1, 0}) &&
               switchOff<CapsuleCollider>(hero, {2, 2, 0, 0, 2, 1, 0}) &&
               switchOff<SphereCollider>(hero, {2, 2, 0, 0, 1, 0}) && switchOff<CapsuleCollider>(hero, {2, 0}) &&
               switchOff<CapsuleCollider>(hero, {2, 1}) && switchOff<SphereCollider>(hero, {4});
    }
    if (L == 11 || L == 25) {
        if (!setShown(BonusTimer, true) || !switchOff<BoxCollider>(hero, {1})) return false;
        // Here the capsule on the hero's own object stays enabled and only its direction changes.
        // Unlike levels 4 and 31, these levels also keep the colliders at {2, 0}, {2, 1} and {4}.
        CapsuleCollider* body = hero ? hero->getComponent<CapsuleCollider>() : nullptr;
        if (!body) return false;
        body->direction = 2;
        return switchOff<CapsuleCollider>(hero, {2, 2, 0, 0, 0, 1, 0}) &&
               switchOff<CapsuleCollider>(hero, {2, 2, 0, 0, 2, 1, 0}) &&
               switchOff<SphereCollider>(hero, {2, 2, 0, 0, 1, 0});
    }
    if (L == 2 || L == 14 || L == 24 || L == 33) return setShown(BombTimer, true);
    return true;
}

void NewGameController::Continue() {
    World& w = world();
    // The colliders are changed before the time scale goes to 1, so play at normal speed begins
    // with the hero already in the shape the level needs.
    if (!hideBigBanner(w) || !applyLevelColliders(currentLevel(0))) return;
    w.setTimeScale(1);
    if (!setShown(Instruction_Panel, false) || !setShown(MobileControls, true) || !setShown(Pausebtn, true)) return;
    // Mode 1 is played with the punch button and mode 2 with the fire button. Any other mode
    // leaves both buttons as they are.
    if (LevelManager::levelMode == 1) {
        if (!setShown(player_punch_btn, true) || !setShown(player_fire_btn, false)) return;
    } else if (LevelManager::levelMode == 2) {
        if (!setShown(player_fire_btn, true) || !setShown(player_punch_btn, false)) return;
    }
    setJoystickImages(w, true);
}

// Brings back the controls of the form in use after a story panel. The results of setShown are
// ignored on purpose of reaching the last line: a control that cannot be shown does not keep
// Story_Canvas open.
void NewGameController::story_continue() {
    if (onFoot()) {
        setShown(MobileControls, true);
        setJoystickImages(world(), true);
    }
    if (drivingCar()) setShown(RCCCanvas_car, true);
    setRideCanvases(true, RideWalk::EachButWheelchair);
    setShown(Story_Canvas, false);
}

// ---- per frame ----

void NewGameController::update() {
    Killeft = Kill;
    setText(EnemyLeft, std::to_string(Killeft));
}

// Read again on every lateUpdate, so a change of the stored car takes effect in the same frame. It
// has to run before the death test and the health bar, which both read car. An index outside a
// list clears the reference.
void NewGameController::chooseCar() {
    const int32_t k = keys::CurrentCarInPlay.read(world().store());
    car = entry(Cars, k);
    RCCCanvas_car = entry(car_canvases, k);
}

// Checks every form, not just the one in use. If the fly car drops to 0 while the hero still has
// 60, the hero is set to 0 too, and the test that follows in lateUpdate sees it in the same frame.
void NewGameController::formDeathIsHeroDeath() {
    for (const Ref<GameObject>* form : {&car, &BatRed, &BatYellow, &FlyCar, &FlyChair, &WheelChair}) {
        ThirdPersonController* h = healthOf(*form);
        if (h && h->currentHealth <= 0) setHeroHealth(0);
    }
}

void NewGameController::fillHealthBar() {
    if (!Health_Bar_Front) return;
    // Health runs on a scale of 100, so 45 fills the bar to 0.45. A form without a health
    // component leaves the bar at its last value.
    auto fillFrom = [&](const Ref<GameObject>& o) {
        if (ThirdPersonController* h = healthOf(o)) Health_Bar_Front->fillAmount = h->currentHealth / 100.f;
    };
    // Later forms overwrite earlier ones: riding leaves the car number at 0.
    if (onFoot()) fillFrom(Active_Player);
    if (drivingCar()) fillFrom(car);
    if (ridingRedBat()) fillFrom(BatRed);
    if (inWheelchair()) fillFrom(WheelChair);
    if (ridingFlyCar()) fillFrom(FlyCar);
    if (ridingYellowBat()) fillFrom(BatYellow);
    if (ridingFlyChair()) fillFrom(FlyChair);
}

// The steps run on their own: one missing display must not stop the win test.
void NewGameController::lateUpdate() {
    World& w = world();
    chooseCar();
    formDeathIsHeroDeath();

    // Setting check to true makes this happen once per death rather than on every frame. It also
    // comes before level_Complete, which therefore runs with check already true when the hero dies
    // in the same frame.
    float h = 0;
    if (heroHealth(h) && h <= 0 && !check) {
        check = true;
        // Time is slowed only if the panel really opened; otherwise the player would sit in a
        // nearly frozen game with nothing to press.
        if (setShown(Restore_Panel, true)) {
            if (drivingCar() || inWheelchair()) setPlayerUiOrder(1);
            w.setTimeScale(0.001);
        }
    }

    setText(DisplayScore, std::to_string(keys::Score.read(w.store())));
    // Copies the count kept by Level_Handler, so the display, StoryTotalEnemies and the win test
    // all use the same number within a frame.
    LevelEnemies = Level_Handler::enemies_count;
    StoryTotalEnemies = LevelEnemies;
    setText(TotalEnemiesInLevel, std::to_string(LevelEnemies));
    level_Complete(LevelEnemies);
    if (!check) fillHealthBar();
}

// ---- pause and the ways out ----

void NewGameController::Pause() {
    // Slows time as the last step, so a call that fails earlier leaves the game running at its
    // current speed. On foot the fire button is hidden separately from MobileControls. The ride
    // walk covers each ride in use.
    World& w = world();
    if (!requestBigBanner(w) || !setShown(Pause_Panel, true)) return;
    setJoystickImages(w, false);
    if (onFoot()) {
        if (!setShown(MobileControls, false) || !setShown(player_fire_btn, false)) return;
    } else if (drivingCar()) {
        if (!setShown(RCCCanvas_car, false)) return;
    }
    setRideCanvases(false, RideWalk::Each);
    w.setTimeScale(0.0001);
}

void NewGameController::Resume() {
    World& w = world();
    if (!hideBigBanner(w) || !showInterstitial(w)) return;
    // Time is restored before any display is touched, so a missing control cannot leave the game
    // slowed down. The car is tested first here, and the on-foot controls return only in modes 1
    // and 2, with the fire button just in mode 2.
    w.setTimeScale(1);
    if (!setShown(Pause_Panel, false)) return;
    if (drivingCar()) {
        if (!setShown(RCCCanvas_car, true)) return;
    } else if (onFoot() && (LevelManager::levelMode == 1 || LevelManager::levelMode == 2)) {
        if (!setShown(MobileControls, true)) return;
        if (LevelManager::levelMode == 2 && !setShown(player_fire_btn, true)) return;
        setJoystickImages(w, true);
    }
    setRideCanvases(true, RideWalk::FirstOnly);
}

// Neither the stored level nor LevelManager::levelMode is changed, and the scene Loading chooses
// the play scene from that mode, so the same level comes up again.
void NewGameController::Restart() {
    World& w = world();
    if (!hideBigBanner(w) || !showInterstitial(w)) return;
    w.setTimeScale(1);
    w.scenes().load("Loading");
    clearFormNumbers();
}

void NewGameController::Goto_Level_Selection() {
    World& w = world();
    if (!hideBigBanner(w)) return;
    // Only modes 1 and 2 are written to LevelKelvo; with any other value the number stored earlier
    // stays.
    const int32_t mode = keys::LevelSelection.read(w.store());
    if (mode == 1 || mode == 2) keys::LevelKelvo.write(w.store(), mode);
    Kill = 0;
    w.scenes().load("LoadingLevelManager");
}

void NewGameController::Goto_MainMenu() { leaveForMainMenu(world()); }

void NewGameController::Rate_now() { rateAndLeave(world(), RateLink); }

void NewGameController::MoreGames() { openMoreGames(world(), MoreGamesLink); }

// dayskybox holds the sky to apply next, not the one on display. From 0, three presses give
// sbhaview, dopharview and raatview, and the fourth starts over. A value outside 0 to 2 changes
// nothing, and the sky stays as it is when showInterstitial returns false.
void NewGameController::SkyboxChange() {
    World& w = world();
    if (!showInterstitial(w)) return;
    switch (dayskybox) {
        case 0: w.sky = sbhaview; dayskybox = 1; break;
        case 1: w.sky = dopharview; dayskybox = 2; break;
        case 2: w.sky = raatview; dayskybox = 0; break;
        default: break;
    }
}

// Registers class-wide values with global, per-object settings with field and callable operations
// with op, each under a text name. CutSceneBtnShow is also the text cutsceneTimeline passes to
// invoke, so a rename has to cover both places.
void NewGameController::describe(Describe<NewGameController>& d) {
    d.global("LevelEnemies", &NewGameController::LevelEnemies)
        .global("Kill", &NewGameController::Kill)
        .global("starsNumber", &NewGameController::starsNumber)
        .global("MissionComplete", &NewGameController::MissionComplete);
    using N = NewGameController;
    d.field("Player_animator", &N::Player_animator)
        .field("PlayerFromIAP", &N::PlayerFromIAP)
        .field("Active_Player", &N::Active_Player)
        .field("cutscenes", &N::cutscenes)
        .field("Levels", &N::Levels)
        .field("Pause_Panel", &N::Pause_Panel)
        .field("Instruction_Panel", &N::Instruction_Panel)
        .field("Success_Panel", &N::Success_Panel)
        .field("Failed_Panel", &N::Failed_Panel)
        .field("Story_Canvas", &N::Story_Canvas)
        .field("Restore_Panel", &N::Restore_Panel)
        .field("MobileControls", &N::MobileControls)
        .field("Pausebtn", &N::Pausebtn)
        .field("SwimControls", &N::SwimControls)
        .field("DisplayScore", &N::DisplayScore)
        .field("EnemyLeft", &N::EnemyLeft)
        .field("TotalEnemiesInLevel", &N::TotalEnemiesInLevel)
        .field("MissionSuccessScoreText", &N::MissionSuccessScoreText)
        .field("check", &N::check)
        .field("cutsceneBtn", &N::cutsceneBtn)
        .field("CutsceneCamera", &N::CutsceneCamera)
        .field("Env_Camera", &N::Env_Camera)
        .field("player_punch_btn", &N::player_punch_btn)
        .field("player_fire_btn", &N::player_fire_btn)
        .field("BonusTimer", &N::BonusTimer)
        .field("BombTimer", &N::BombTimer)
        .field("Killeft", &N::Killeft)
        .field("Health_Bar_Front", &N::Health_Bar_Front)
        .field("StoryTotalEnemies", &N::StoryTotalEnemies)
        .field("cutsceneskipbool", &N::cutsceneskipbool)
        .field("Cars", &N::Cars)
        .field("car", &N::car)
        .field("car_canvases", &N::car_canvases)
        .field("RCCCanvas_car", &N::RCCCanvas_car)
        .field("Map", &N::Map)
        .field("Player_Profile", &N::Player_Profile)
        .field("CompleteParticle", &N::CompleteParticle)
        .field("Sound_Loose", &N::Sound_Loose)
        .field("Sound_Win", &N::Sound_Win)
        .field("Double_coin_btn", &N::Double_coin_btn)
        .field("REC_Text", &N::REC_Text)
        .field("dayskybox", &N::dayskybox)
        .field("sbhaview", &N::sbhaview)
        .field("dopharview", &N::dopharview)
        .field("raatview", &N::raatview)
        .field("DirectionalLight", &N::DirectionalLight)
        .field("BatRed", &N::BatRed)
        .field("BatRedCanvas", &N::BatRedCanvas)
        .field("BatYellow", &N::BatYellow)
        .field("BatYellowCanvas", &N::BatYellowCanvas)
        .field("FlyCar", &N::FlyCar)
        .field("FlyCarCanvas", &N::FlyCarCanvas)
        .field("FlyChair", &N::FlyChair)
        .field("FlyChairCanvas", &N::FlyChairCanvas)
        .field("WheelChair", &N::WheelChair)
        .field("wheelchairCanvas", &N::wheelchairCanvas)
        .field("RateLink", &N::RateLink)
        .field("MoreGamesLink", &N::MoreGamesLink);
    d.op("Continue", &N::Continue)
        .op("story_continue", &N::story_continue)
        .op("cutsceneskip", &N::cutsceneskip)
        .op("CutSceneBtnShow", &N::CutSceneBtnShow)
        .op("Pause", &N::Pause)
        .op("Resume", &N::Resume)
        .op("Restart", &N::Restart)
        .op("Goto_Level_Selection", &N::Goto_Level_Selection)
        .op("Goto_MainMenu", &N::Goto_MainMenu)
        .op("Rate_now", &N::Rate_now)
        .op("MoreGames", &N::MoreGames)
        .op("SkyboxChange", &N::SkyboxChange)
        .op("level_Complete", &N::level_Complete)
        .op("MissionSuccess", &N::MissionSuccess)
        .op("AllPanelsOff", &N::AllPanelsOff)
        .op("RestoreVideo", &N::RestoreVideo)
        .op("REALRestoreVideo", &N::REALRestoreVideo)
        .op("SkipRespawnFunc", &N::SkipRespawnFunc)
        .op("MissionFailed", &N::MissionFailed)
        .op("WatchVideo", &N::WatchVideo)
        .op("RealWatchVideo", &N::RealWatchVideo)
        .op("WatchVideoAd", &N::WatchVideoAd);
}

}  // namespace rc
