/*
 * Turns trigger contacts into damage: start caches the controller found beside this component, and
 * a contact tagged "Goli" or "Poison" then lowers its health by 3.
 */
#include "combat/bullet_damage.h"

#include "common/saturating.h"
#include "engine/physics/physics.h"
#include "kits/character/third_person_controller.h"

namespace rc {

void Bullet_Damage::start() { ThisPlayer = getComponent<ThirdPersonController>(); }

void Bullet_Damage::onTriggerEnter(Collider& other) {
    const GameObject& o = other.gameObject();
    if (!o.compareTag("Goli") && !o.compareTag("Poison")) return;
    // Without a controller from start the contact has no effect.
    if (ThisPlayer) ThisPlayer->setHealth(saturatingAdd(ThisPlayer->wholeHealth(), -3));
}

void Bullet_Damage::describe(Describe<Bullet_Damage>& d) { d.field("ThisPlayer", &Bullet_Damage::ThisPlayer); }

}  // namespace rc
