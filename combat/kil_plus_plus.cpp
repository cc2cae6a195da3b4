/*
 * Runs a two-step pickup: the trigger starts an animation state and a timer, and the timed call
 * hides the marker, counts the kill and destroys the object.
 */
#include "combat/kil_plus_plus.h"

#include "combat/combat_common.h"
#include "common/bounded.h"
#include "common/display.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace rc {

void KilPlusPlus::awake() { playerkey = objectAt(playerskeypick, characterIndex(world())); }

void KilPlusPlus::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // A false result leaves the collider enabled, so a later touch can try again.
    if (!playState(playerkey.get(), "Take 001")) return;
    BoxCollider* box = getComponent<BoxCollider>();
    if (!box) return;
    // Switched off before the timer starts, so that entering this box again during the 1.5 s
    // cannot schedule Cagef twice and count two kills.
    box->setEnabled(false);
    invoke("Cagef", 1.5);
}

void KilPlusPlus::Cagef() {
    if (!setShown(cagefalse, false)) return;
    countKillGameplay();
    world().destroy(gameObject());
}

void KilPlusPlus::describe(Describe<KilPlusPlus>& d) {
    d.field("cagefalse", &KilPlusPlus::cagefalse)
        .field("playerskeypick", &KilPlusPlus::playerskeypick)
        .field("playerkey", &KilPlusPlus::playerkey)
        .op("Cagef", &KilPlusPlus::Cagef);
}

}  // namespace rc
