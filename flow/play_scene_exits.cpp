/*
 * Runs each way out as a chain that begins by hiding the big banner, so a failure there stops it
 * before any ad, link or scene load.
 */
#include "flow/play_scene_exits.h"

#include "ads/ad_calls.h"
#include "common/display.h"
#include "common/saturating.h"
#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/services/app_services.h"

namespace rc {

void leaveForMainMenu(World& w) {
    if (!hideBigBanner(w) || !showInterstitial(w)) return;
    // Reset before loading, so a pause does not carry over into the next scene.
    w.setTimeScale(1);
    w.scenes().load("LoadingMainMenu");
}

void rateAndLeave(World& w, const std::string& link) {
    if (!hideBigBanner(w)) return;
    keys::Rated.write(w.store(), 1);
    w.app().openLink(link);
    w.scenes().load("LoadingMainMenu");
}

void openMoreGames(World& w, const std::string& link) {
    if (!hideBigBanner(w)) return;
    w.app().openLink(link);
}

void doubleTheBalance(World& w, const Ref<GameObject>& button) {
    // The button goes first, so one showing of it pays once.
    if (!setShown(button, false)) return;
    // A balance of 300 becomes 600; a product too large for the type stops at its limit and does
    // not wrap.
    keys::Score.write(w.store(), saturatingMul(keys::Score.read(w.store()), 2));
}

}  // namespace rc
