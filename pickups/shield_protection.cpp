/*
 * Trades the pickup for a timed shield: the start picks the shield by the stored character index,
 * a touch shows it and a delayed call hides it 9.5 s later. Players and Shields share that index,
 * so their order must match.
 */
#include "pickups/shield_protection.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "common/bounded.h"
#include "common/display.h"
#include "common/stored_keys.h"

namespace rc {

void Shield_Protection::start() {
    const int32_t c = keys::CurrentItemInPlay.read(world().store());
    Player = objectAt(Players, c);
    Shield = objectAt(Shields, c);
}

void Shield_Protection::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // The pickup goes at once, so it cannot be collected again while the shield is up.
    gameObject().setActive(false);
    setShown(Shield, true);
    // Runs although the pickup has just switched itself off.
    invoke("ShieldOff", kShield);
}

void Shield_Protection::ShieldOff() { setShown(Shield, false); }

void Shield_Protection::describe(Describe<Shield_Protection>& d) {
    using S = Shield_Protection;
    d.field("Players", &S::Players)
        .field("Shields", &S::Shields)
        .field("Player", &S::Player)
        .field("Shield", &S::Shield)
        .op("ShieldOff", &S::ShieldOff);
}

}  // namespace rc
