/*
 * Gives the hero a burst of speed in two ways that share the speed setter and the trail effect of
 * the base class. The prompted boost opens a panel on touch and waits for a choice; the pad starts
 * at once. Both end through a delayed BoostEnd, after 10 s and 5.5 s.
 */
#include "pickups/speed_boost.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "ads/ad_calls.h"
#include "common/bounded.h"
#include "common/display.h"
#include "common/stored_keys.h"
#include "flow/new_game_controller.h"
#include "kits/character/third_person_controller.h"

namespace rc {

void SpeedBoostBase::start() {
    BurnEffect = objectAt(BurnEffects, keys::CurrentItemInPlay.read(world().store()));
}

void SpeedBoostBase::setHeroSpeed(float speed) {
    // The hero is looked up at each call, so the end of a boost acts on whoever is active then;
    // with no controller found, nothing changes.
    GameObject* hero = GCScript ? GCScript->Active_Player.get() : nullptr;
    if (auto* c = hero ? hero->getComponent<ThirdPersonController>() : nullptr) c->runSpeed = speed;
}

void SpeedBoostBase::describe(Describe<SpeedBoostBase>& d) {
    d.field("GCScript", &SpeedBoostBase::GCScript)
        .field("BurnEffects", &SpeedBoostBase::BurnEffects)
        .field("BurnEffect", &SpeedBoostBase::BurnEffect);
}

// ---- behind a prompt ----

void SpeedboostSurprise::setOwnBox(bool on) {
    if (auto* box = getComponent<BoxCollider>()) box->setEnabled(on);
}

void SpeedboostSurprise::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    setShown(BoostSpeedPanel, true);
    // Off while the panel waits and during the boost, so one offer cannot be opened twice.
    setOwnBox(false);
}

void SpeedboostSurprise::BoostSpeed() {
    showInterstitial(world());
    setHeroSpeed(kBoostSpeed);
    setShown(BoostSpeedPanel, false);
    setShown(BurnEffect, true);
    invoke("BoostEnd", kBoost);
}

void SpeedboostSurprise::skipboost() {
    setShown(BoostSpeedPanel, false);
    // Refusing arms the trigger again, so a later touch repeats the offer.
    setOwnBox(true);
}

void SpeedboostSurprise::BoostEnd() {
    // Restores the fixed 4, not a speed remembered from before the boost.
    setHeroSpeed(kNormalSpeed);
    setShown(BurnEffect, false);
    // Destroyed only now, since the object must last until its delayed call has run.
    world().destroy(gameObject());
}

void SpeedboostSurprise::describe(Describe<SpeedboostSurprise>& d) {
    d.field("BoostSpeedPanel", &SpeedboostSurprise::BoostSpeedPanel)
        .op("BoostSpeed", &SpeedboostSurprise::BoostSpeed)
        .op("skipboost", &SpeedboostSurprise::skipboost)
        .op("BoostEnd", &SpeedboostSurprise::BoostEnd);
}

// ---- the pad ----

void Speedboostkrao::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    setHeroSpeed(kBoostSpeed);
    setShown(BurnEffect, true);
    invoke("BoostEnd", kBoost);
}

void Speedboostkrao::BoostEnd() {
    setHeroSpeed(kNormalSpeed);
    setShown(BurnEffect, false);
    // The pad is switched off, not destroyed as the prompted boost is.
    gameObject().setActive(false);
}

void Speedboostkrao::describe(Describe<Speedboostkrao>& d) { d.op("BoostEnd", &Speedboostkrao::BoostEnd); }

}  // namespace rc
