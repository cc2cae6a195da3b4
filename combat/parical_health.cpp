/*
 * Applies bullet contacts to the CharacterStatus on the same object, which is required, and to its
 * Animator, which is optional.
 */
#include "combat/parical_health.h"

#include "engine/media/animator.h"
#include "engine/physics/physics.h"
#include "kits/rpg/character_status.h"

namespace rc {

void parical_health::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("E_Plane")) return;
    CharacterStatus* status = getComponent<CharacterStatus>();
    if (!status) return;
    status->TakeDamage(15);
    if (auto* a = getComponent<Animator>()) a->Play("KB_Hit_m_LowLeft_Weak");
    // Health is read after TakeDamage, so the hit that empties it also calls Death; the flag keeps
    // later bullets from calling it again.
    if (status->health <= 0 && !dead) {
        status->Death();
        dead = true;
    }
}

void parical_health::describe(Describe<parical_health>& d) { d.field("dead", &parical_health::dead); }

}  // namespace rc
