/*
 * Runs the station in steps that share the hero and the standing double picked at the start. A
 * touch checks the hero's health and opens either a short notice or the offer. Accepting it swaps
 * the play view for the cut-scene, and a delayed call swaps it back, so a view or control changed
 * in the first step needs its counterpart in the second.
 */
#include "pickups/health_refill_container.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "ads/ad_calls.h"
#include "common/bounded.h"
#include "common/display.h"
#include "common/stored_keys.h"
#include "kits/character/third_person_controller.h"

namespace rc {

void HealthRefillContainer::setOwnBox(bool on) {
    if (auto* box = getComponent<BoxCollider>()) box->setEnabled(on);
}

void HealthRefillContainer::start() {
    // One index serves both lists, so they must keep the characters in the same order.
    const int32_t c = keys::CurrentItemInPlay.read(world().store());
    Player = objectAt(Players, c);
    StandingPlayer = objectAt(Standingplayers, c);
}

void HealthRefillContainer::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // The hero chosen at start, whichever form touched the station.
    auto* hero = Player ? Player->getComponent<ThirdPersonController>() : nullptr;
    // Without a chosen hero or its controller there is no health to compare, so the touch shows
    // nothing.
    if (!hero) return;
    // Exactly 80 counts as enough; 79.5 gets the offer.
    if (hero->currentHealth >= kEnough) {
        setShown(EnoughHealth, true);
        invoke("EnoughHealthOff", kNotice);
    } else {
        setShown(HealthEnergizer, true);
    }
}

void HealthRefillContainer::EnoughHealthOff() { setShown(EnoughHealth, false); }

void HealthRefillContainer::HealthEnergizerfunction() {
    World& w = world();
    showInterstitial(w);
    setShown(HealthEnergizer, false);
    setShown(Map, false);
    setJoystickImages(w, false);
    setShown(MobileControls, false);
    // Off for the length of the cut-scene, so the station cannot make another offer meanwhile.
    setOwnBox(false);
    // The hero is moved away and not hidden; the standing double takes his place in the scene.
    if (Player) Player->transform().setPosition({0, 0, 700});
    setShown(StandingPlayer, true);
    setShown(Cutscenetrue, true);
    setShown(CutsceneCam, true);
    setShown(PlayerCam, false);
    invoke("RefillDone", kCutscene);
}

void HealthRefillContainer::RefillDone() {
    World& w = world();
    setShown(Map, true);
    // Hiding the double does not clear its position, which the next step still reads: a double at
    // z 100 puts the hero at z 108.5.
    setShown(StandingPlayer, false);
    if (Player && StandingPlayer)
        Player->transform().setPosition(StandingPlayer->transform().position() + Vec3{0, 0, 8.5f});
    setShown(MobileControls, true);
    setJoystickImages(w, true);
    setShown(Cutscenetrue, false);
    setShown(CutsceneCam, false);
    setShown(PlayerCam, true);
    if (auto* hero = Player ? Player->getComponent<ThirdPersonController>() : nullptr) hero->setHealth(kRefilled);
    // Switched on after the refill, so the next contact finds the new health.
    setOwnBox(true);
}

void HealthRefillContainer::SkipHealthEnergizer() {
    setShown(HealthEnergizer, false);
    setOwnBox(false);
}

void HealthRefillContainer::describe(Describe<HealthRefillContainer>& d) {
    using H = HealthRefillContainer;
    d.field("Players", &H::Players)
        .field("Player", &H::Player)
        .field("Standingplayers", &H::Standingplayers)
        .field("StandingPlayer", &H::StandingPlayer)
        .field("EnoughHealth", &H::EnoughHealth)
        .field("HealthEnergizer", &H::HealthEnergizer)
        .field("MobileControls", &H::MobileControls)
        .field("PlayerCam", &H::PlayerCam)
        .field("CutsceneCam", &H::CutsceneCam)
        .field("Cutscenetrue", &H::Cutscenetrue)
        .field("Map", &H::Map);
    // The delayed calls above name their methods by string; a renamed method needs the same change
    // there and here.
    d.op("HealthEnergizerfunction", &H::HealthEnergizerfunction)
        .op("SkipHealthEnergizer", &H::SkipHealthEnergizer)
        .op("EnoughHealthOff", &H::EnoughHealthOff)
        .op("RefillDone", &H::RefillDone);
}

}  // namespace rc
