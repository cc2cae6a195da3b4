/*
 * Picks a hero object once at start, then deactivates its own object when a player collider enters
 * while that hero's controller has enough health.
 */
#include "combat/health_disappear.h"

#include "combat/combat_common.h"
#include "common/bounded.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "kits/character/third_person_controller.h"

namespace rc {

void HealthDisappear::start() { Player = objectAt(Players, characterIndex(world())); }

void HealthDisappear::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player") || !Player) return;
    // Health is read from the object chosen at start, not from the collider that entered; at 94.9
    // the item stays, at 95 it goes.
    auto* hero = Player->getComponent<ThirdPersonController>();
    if (hero && hero->currentHealth >= 95.f) gameObject().setActive(false);
}

void HealthDisappear::describe(Describe<HealthDisappear>& d) {
    d.field("Players", &HealthDisappear::Players).field("Player", &HealthDisappear::Player);
}

}  // namespace rc
