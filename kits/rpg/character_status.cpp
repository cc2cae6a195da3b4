/*
 * Carries out a character's death and the subtraction that TakeDamage uses. Death marks the
 * status, calls deathMessage on the object's components, hides the status UI for a "Player", asks
 * the world to remove the object and finally hands the status to deathExtension. TakeDamage
 * doesn't call Death, so its caller checks health and does so.
 */
#include "kits/rpg/character_status.h"

#include <limits>

#include "engine/core/world.h"
#include "engine/services/log.h"

namespace rc {

int32_t saturatingSub(int32_t a, int32_t b) {
    int32_t r = 0;
    if (!__builtin_sub_overflow(a, b, &r)) return r;
    // Overflow can only go the way b pushes: INT32_MIN minus 1 stays at INT32_MIN, and INT32_MAX
    // minus -1 stays at INT32_MAX.
    return b > 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}

void CharacterStatus::Death() {
    if (dying_) return;
    // Set before anything is called, so a receiver that calls Death again returns at once.
    dying_ = true;
    GameObject& self = gameObject();
    if (!deathMessage.empty()) {
        // Copy: a receiver may add components.
        std::vector<Ref<Component>> receivers;
        for (auto& c : self.components()) receivers.emplace_back(c.get());
        bool heard = false;
        // callOp stands left of the ||, so the remaining components are still called after one has
        // answered.
        for (auto& r : receivers)
            if (Component* c = r.get()) heard = callOp(*c, deathMessage) || heard;
        // Like a button binding that finds no operation: a scene mistake worth a line.
        if (!heard)
            world().log().warning("CharacterStatus '" + Log::printable(self.name()) +
                                  "': nothing takes the death message '" + Log::printable(deathMessage) + "'");
    }
    if (self.compareTag("Player"))
        for (auto& ui : statusUi)
            if (ui) ui->setActive(false);
    world().destroy(self);
    if (deathExtension) deathExtension(*this);
}

void CharacterStatus::describe(Describe<CharacterStatus>& d) {
    d.field("health", &CharacterStatus::health)
        .field("deathMessage", &CharacterStatus::deathMessage)
        .field("statusUi", &CharacterStatus::statusUi)
        .field("deathBody", &CharacterStatus::deathBody)
        .field("enemyDead", &CharacterStatus::enemyDead)
        .field("DeathParticle", &CharacterStatus::DeathParticle)
        .field("Coins", &CharacterStatus::Coins)
        .op("Death", &CharacterStatus::Death)
        .op("TakeDamage", &CharacterStatus::TakeDamage);
}

}  // namespace rc
