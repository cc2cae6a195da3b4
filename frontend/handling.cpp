/*
 * Runs the main menu: start sets up the sound, score and slider, lateUpdate keeps the music, score
 * and loading images in step with their sources, and the other methods are operations registered
 * by name in describe. Most of those show or hide one panel. Where an ad call comes first, its
 * result decides whether the panel changes or the app quits.
 */
#include "frontend/handling.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/media/audio_source.h"
#include "engine/services/app_services.h"
#include "engine/store/store.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ads/ad_calls.h"
#include "common/display.h"
#include "kits/car/car_controller.h"

namespace rc {

namespace {

// Gives null for an unset object, so callers cover that and a missing AudioSource with one check.
AudioSource* musicOf(const Ref<GameObject>& o) { return o ? o->getComponent<AudioSource>() : nullptr; }

}  // namespace

bool Handling::showScore() { return setText(Score, std::to_string(keys::Score.read(world().store()))); }

void Handling::start() {
    World& w = world();
    // The banner goes first, and a false result ends the whole setup, including the search for the
    // music object.
    if (!hideBigBanner(w)) return;
    Volume = w.findWithTag("sound");
    AudioSource* music = musicOf(Volume);
    if (!music) return;
    music->volume = 1.f;
    w.app().setKeepScreenAwake(true);
    if (!showScore() || !Volume_Slider) return;
    // The slider must match the full volume set above, because lateUpdate copies its value into
    // the music and would otherwise replace the 1 with whatever the slider held.
    Volume_Slider->setValue(1.f);
}

void Handling::lateUpdate() {
    AudioSource* music = musicOf(Volume);
    if (!music || !Volume_Slider) return;
    // The slider is polled here rather than reporting its changes, so any other write to the music
    // volume lasts only until the next pass.
    music->volume = Volume_Slider->value;
    if (!showScore()) return;

    Image* bar = LoadingImage ? LoadingImage->getComponent<Image>() : nullptr;
    if (!bar || !BackgroundImage) return;
    // Only a fill of exactly 1 counts, so 0.99 still keeps the images up while NeedBar is set. The
    // first full bar clears NeedBar and hides both images; from then on they are hidden on each
    // pass whatever the fill.
    const bool full = bar->fillAmount == 1.f;
    if (full && NeedBar) NeedBar = false;
    else if (NeedBar) return;
    BackgroundImage->setActive(false);
    LoadingImage->setActive(false);
}

void Handling::play() { world().scenes().load("LoadingLevelManager"); }
void Handling::SettingPnl() { setShown(SettingPanel, true); }
void Handling::SettingPnlOFF() { setShown(SettingPanel, false); }

void Handling::VolumeHandler() {
    // The flag holds the state before the tap: true mutes and becomes false, and the next tap
    // restores 1. This is the master volume, separate from the music volume that the slider sets.
    world().masterVolume = vloume ? 0.f : 1.f;
    vloume = !vloume;
}

void Handling::SetMobileController(int32_t index) { CarController::SetMobileController(index); }

void Handling::rate() { setShown(RateUsPanel, true); }

void Handling::rate_yes() {
    if (!setShown(RateUsPanel, false)) return;
    // Stored on the tap itself, before the link opens, so exit goes straight to the exit panel
    // from now on.
    keys::Rated.write(world().store(), 1);
    world().app().openLink(rateLink);
}

void Handling::rate_no() { setShown(RateUsPanel, false); }

void Handling::exit() {
    // A player who has not yet accepted the rating request gets that panel in place of the exit
    // panel.
    if (keys::Rated.read(world().store()) != 0) setShown(ExitPanel, true);
    else setShown(RateUsPanel, true);
}

// This and rate_no_exit request the big banner before opening their panels; exit_yes and exit_no
// hide it again before they quit or close.
void Handling::rate_exit() {
    if (requestBigBanner(world())) setShown(RateExitPanel, true);
}

void Handling::rate_no_exit() {
    if (requestBigBanner(world())) setShown(ExitPanel, true);
}

void Handling::exit_yes() {
    // Quitting depends on the banner call: a false result leaves the app running.
    if (hideBigBanner(world())) world().app().quit();
}

void Handling::exit_no() {
    if (hideBigBanner(world())) setShown(ExitPanel, false);
}

void Handling::moreapps() { world().app().openLink(moreAppsLink); }
void Handling::WatchVideo() { showRewardedVideo(world()); }
void Handling::dailyreward() { setShown(dailyrewarbtn, true); }

void Handling::CP_Pannel_Hide() {
    // Acts on CPPanel, whereas Slider_play hides CP_Panel, a separate reference that needs no ad
    // call.
    if (showInterstitial(world())) setShown(CPPanel, false);
}

void Handling::Slider_play() { setShown(CP_Panel, false); }

void Handling::describe(Describe<Handling>& d) {
    d.field("Score", &Handling::Score)
        .field("RateUsPanel", &Handling::RateUsPanel)
        .field("RateExitPanel", &Handling::RateExitPanel)
        .field("ExitPanel", &Handling::ExitPanel)
        .field("BackgroundImage", &Handling::BackgroundImage)
        .field("LoadingImage", &Handling::LoadingImage)
        .field("CPPanel", &Handling::CPPanel)
        .field("CP_Panel", &Handling::CP_Panel)
        .field("dailyrewarbtn", &Handling::dailyrewarbtn)
        .field("SettingPanel", &Handling::SettingPanel)
        .field("Volume_Slider", &Handling::Volume_Slider)
        .field("Volume", &Handling::Volume)
        .field("rateLink", &Handling::rateLink)
        .field("moreAppsLink", &Handling::moreAppsLink)
        .global("vloume", &Handling::vloume)
        .global("NeedBar", &Handling::NeedBar)
        .op("play", &Handling::play)
        .op("SettingPnl", &Handling::SettingPnl)
        .op("SettingPnlOFF", &Handling::SettingPnlOFF)
        .op("VolumeHandler", &Handling::VolumeHandler)
        .op("SetMobileController", &Handling::SetMobileController)
        .op("rate", &Handling::rate)
        .op("rate_yes", &Handling::rate_yes)
        .op("rate_no", &Handling::rate_no)
        .op("exit", &Handling::exit)
        .op("rate_exit", &Handling::rate_exit)
        .op("rate_no_exit", &Handling::rate_no_exit)
        .op("exit_yes", &Handling::exit_yes)
        .op("exit_no", &Handling::exit_no)
        .op("moreapps", &Handling::moreapps)
        .op("WatchVideo", &Handling::WatchVideo)
        .op("dailyreward", &Handling::dailyreward)
        .op("CP_Pannel_Hide", &Handling::CP_Pannel_Hide)
        .op("Slider_play", &Handling::Slider_play);
}

}  // namespace rc
