// The action-RPG kit's bullet status on kit projectiles: the hit effect shown
// where the projectile stops, and its area explosion.
#pragma once

#include <cstdint>

#include "engine/core/reflection.h"

namespace rc {

class BulletStatus : public Component {
    RC_COMPONENT(BulletStatus, Component)
    TemplateRef hitEffect;
    bool explosionEnabled = false;
    float explosionRadius = 5.f;
    int32_t explosionDamage = 30;

    /// Takes explosionDamage from every character status and character controller
    /// whose object lies within explosionRadius of this projectile. A status
    /// brought to 0 or below dies (CharacterStatus::Death). Works whatever the
    /// enabled flag says: the flag tells the caller whether to call it.
    void AreaDamage();

    static void describe(Describe<BulletStatus>& d);
};

}  // namespace rc
