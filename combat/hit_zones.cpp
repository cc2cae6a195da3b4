/*
 * Turns bullet contacts on a zone into health loss on the enemy controller that start looked up;
 * without a controller the contact is ignored.
 */
#include "combat/hit_zones.h"

#include "common/saturating.h"
#include "engine/physics/physics.h"
#include "kits/character/enemy_ai.h"

namespace rc {

void HitZone::start() { healthdec = gameObject().getComponentInParent<EnemyAIController>(); }

void HitZone::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("E_Plane") || !healthdec) return;
    // A read, an add and a write back: 40 becomes 25, and 10 is passed on as -5.
    healthdec->setHealth(saturatingAdd(healthdec->wholeHealth(), -15));
}

void dec_heatlh::describe(Describe<dec_heatlh>& d) { d.field("healthdec", &HitZone::healthdec); }

void dec_heatlhGraveMode::describe(Describe<dec_heatlhGraveMode>& d) { d.field("healthdec", &HitZone::healthdec); }

}  // namespace rc
