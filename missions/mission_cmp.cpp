/*
 * Reports the level complete on contact and stages the ending afterwards. The trigger calls the
 * ads in the same step, then a routine swaps the hero and the camera for the celebration and later
 * adds the panel. Another routine, begun at the start, fills the CarCam reference which that swap
 * hides.
 */
#include "missions/mission_cmp.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "ads/ad_calls.h"
#include "common/display.h"
#include "flow/level_manager.h"

namespace rc {

void MissionCmp::start() { startRoutine(findCamera()); }

Routine MissionCmp::findCamera() {
    co_await wait(kFindCamera);
    CarCam = world().findWithTag("RCC_Camera");
}

void MissionCmp::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    World& w = world();
    LevelManager::LevelCompleted(w);
    requestBigBanner(w);
    showInterstitial(w);
    startRoutine(complete(&other.gameObject()));
}

Routine MissionCmp::complete(Ref<GameObject> arrived) {
    co_await wait(kToCelebration);
    // The object tagged "Player" now; the one that arrived when none is active.
    Ref<GameObject> hero = world().findWithTag("Player");
    if (!hero) hero = arrived;
    setShown(hero, false);
    setShown(CarCam, false);
    setShown(Celebration, true);
    co_await wait(kToPanel);
    // Shown 3.5 s after the contact: 1 s to the celebration, then 2.5 s more.
    setShown(MC_P, true);
}

void MissionCmp::describe(Describe<MissionCmp>& d) {
    d.field("MC_P", &MissionCmp::MC_P).field("Celebration", &MissionCmp::Celebration).field("CarCam", &MissionCmp::CarCam);
}

}  // namespace rc
