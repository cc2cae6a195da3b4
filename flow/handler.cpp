/*
 * Sets up a stunt level and answers its buttons. start picks the car and the level from the stored
 * choice, finds the start marker and lets Rob_Car place the car; the buttons then pause, leave or
 * offer a revival. Results of the ad calls are ignored, so a missing ad object does not block a
 * button. The checkpoint flag Check1 ties the exits to Revive: leaving or restarting clears it,
 * and Revive reads it to choose the reward.
 */
#include "flow/handler.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/media/audio_source.h"
#include "engine/services/app_services.h"
#include "engine/store/store.h"
#include "ads/ad_calls.h"
#include "common/display.h"
#include "flow/level_manager.h"
#include "common/by_name.h"

namespace rc {

namespace {

// The menu music object survives loads; the stunt levels play without it.
void setMenuMusic(World& w, bool on) {
    GameObject* music = w.findWithTag("sound");
    if (AudioSource* a = music ? music->getComponent<AudioSource>() : nullptr) a->setEnabled(on);
}

}  // namespace

void Handler::start() {
    car = entryAt(cars, keys::CurrentItemInPlay.read(world().store()));
    if (!car) return;
    // Level numbers count from 1, so level 61 is Levels[60]. The 64-bit 1 widens the subtraction,
    // and entryAt turns an index outside the list into null.
    GameObject* level = entryAt(Levels, keys::CurrentLevel.read(world().store(), 1) - int64_t{1});
    if (!level) return;
    level->setActive(true);
    Pstn = world().findWithTag("First_Pos");
    if (!Pstn) return;
    Rob_Car();
    // Reached only when the car, the level and the marker were all found; otherwise the music
    // stays as it was.
    setMenuMusic(world(), false);
}

void Handler::Rob_Car() {
    if (!car || !Pstn) return;
    // The pose is set before the car goes active, so it first appears at the marker.
    car->transform().setPosition(Pstn->transform().position());
    car->transform().setRotation(Pstn->transform().rotation());
    car->setActive(true);
}

void Handler::pause_panel() {
    requestBigBanner(world());
    if (!setShown(Pause_p, true)) return;
    world().setTimeScale(kPausedTimeScale);
}

void Handler::Resume() {
    hideBigBanner(world());
    showInterstitial(world());
    world().setTimeScale(1);
    setShown(Pause_p, false);
}

void Handler::Restart() {
    hideBigBanner(world());
    showInterstitial(world());
    // Without this, a checkpoint reached in the old run would still count when Revive is used in
    // the new one.
    setGlobalBool("Check_Points", "Check1", false);
    world().setTimeScale(1);
    world().scenes().load("Impssible");
}

void Handler::Home() {
    hideBigBanner(world());
    showInterstitial(world());
    setGlobalBool("Check_Points", "Check1", false);
    world().setTimeScale(1);
    // start switched this music off, and its object survives the load, so it must be switched on
    // again for the menu.
    setMenuMusic(world(), true);
    world().scenes().load("LoadingMainMenu");
}

void Handler::NextLevel() {
    hideBigBanner(world());
    showInterstitial(world());
    // Both keys at 4 make LevelManager open the stunt levels at once, without its mode screen.
    if (keys::LevelSelection.read(world().store()) == 4) keys::LevelKelvo.write(world().store(), 4);
    setGlobalBool("Check_Points", "Check1", false);
    world().scenes().load("LoadingLevelManager");
}

void Handler::Revive() {
    world().setTimeScale(1);
    if (!setShown(R_panel, false)) return;
    if (!setShown(Pausebtn, true)) return;
    // The tag tells the reward where to resume: at the checkpoint if Check1 is set, otherwise at
    // the first point.
    showRewardedVideo(world(), globalBool("Check_Points", "Check1") ? "ChecK_Point" : "First_Point");
}

void Handler::CanceRevive() {
    world().setTimeScale(1);
    requestBigBanner(world());
    showInterstitial(world());
    if (!setShown(MF_panel, true)) return;
    setShown(R_panel, false);
}

void Handler::WatchVideoAD() { showRewardedVideo(world()); }

void Handler::MoreGames() {
    hideBigBanner(world());
    world().app().openLink(MoreGamesLink);
}

void Handler::describe(Describe<Handler>& d) {
    d.field("car", &Handler::car)
        .field("cars", &Handler::cars)
        .field("Levels", &Handler::Levels)
        .field("car_btn", &Handler::car_btn)
        .field("Pause_p", &Handler::Pause_p)
        .field("Pstn", &Handler::Pstn)
        .field("R_panel", &Handler::R_panel)
        .field("MF_panel", &Handler::MF_panel)
        .field("Pausebtn", &Handler::Pausebtn)
        .field("MoreGamesLink", &Handler::MoreGamesLink)
        .op("Rob_Car", &Handler::Rob_Car)
        .op("NextLevel", &Handler::NextLevel)
        .op("pause_panel", &Handler::pause_panel)
        .op("Resume", &Handler::Resume)
        .op("Restart", &Handler::Restart)
        .op("Home", &Handler::Home)
        .op("Revive", &Handler::Revive)
        .op("CanceRevive", &Handler::CanceRevive)
        .op("WatchVideoAD", &Handler::WatchVideoAD)
        .op("MoreGames", &Handler::MoreGames);
}

}  // namespace rc
