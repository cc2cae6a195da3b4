/*
 * Applies an explosion around the projectile to two kinds of health holders, ThirdPersonController
 * and CharacterStatus. AreaDamage first collects those in range as refs, then subtracts
 * explosionDamage from the controllers and after them from the statuses. An object carrying both
 * components is hit through both.
 */
#include "kits/rpg/bullet_status.h"

#include "engine/core/world.h"
#include "kits/character/third_person_controller.h"
#include "kits/rpg/character_status.h"

namespace rc {

void BulletStatus::AreaDamage() {
    const float r = explosionRadius > 0.f ? explosionRadius : 0.f;  // NaN counts as 0
    const Vec3 here = transform().position();
    auto within = [&](const Component& c) {
        const Vec3 d = c.transform().position() - here;
        // Squared lengths spare the root; the edge counts, so with radius 5 an object exactly 5
        // away is hit.
        return glm::dot(d, d) <= r * r;
    };
    // Gather first: a death removes objects and runs the game's extension.
    std::vector<Ref<CharacterStatus>> statuses;
    for (CharacterStatus* s : world().findComponents<CharacterStatus>())
        if (within(*s)) statuses.emplace_back(s);
    std::vector<Ref<ThirdPersonController>> characters;
    for (ThirdPersonController* c : world().findComponents<ThirdPersonController>())
        if (within(*c)) characters.emplace_back(c);

    for (auto& ref : characters)
        if (ThirdPersonController* c = ref.get()) c->setHealth(saturatingSub(c->wholeHealth(), explosionDamage));
    for (auto& ref : statuses) {
        CharacterStatus* s = ref.get();
        // An earlier hit in this blast may have removed it.
        if (!s) continue;
        s->TakeDamage(explosionDamage);
        // TakeDamage just changes the number, so the death has to be started here.
        if (s->health <= 0) s->Death();
    }
}

void BulletStatus::describe(Describe<BulletStatus>& d) {
    d.field("hitEffect", &BulletStatus::hitEffect)
        .field("explosionEnabled", &BulletStatus::explosionEnabled)
        .field("explosionRadius", &BulletStatus::explosionRadius)
        .field("explosionDamage", &BulletStatus::explosionDamage)
        .op("AreaDamage", &BulletStatus::AreaDamage);
}

}  // namespace rc
