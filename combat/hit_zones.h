// The hit zones of character-kit enemies, in the gameplay and the grave-mode
// scene: each gun bullet ("E_Plane") takes 15 health through the kit. The two
// classes are one implementation.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class EnemyAIController;

class HitZone : public Component {
    RC_COMPONENT(HitZone, Component)
    /// The enemy's controller, found in the parents at start.
    Ref<EnemyAIController> healthdec;

    void start() override;
    void onTriggerEnter(Collider& other) override;
};

class dec_heatlh : public HitZone {
    RC_COMPONENT(dec_heatlh, HitZone)
    static void describe(Describe<dec_heatlh>& d);
};

class dec_heatlhGraveMode : public HitZone {
    RC_COMPONENT(dec_heatlhGraveMode, HitZone)
    static void describe(Describe<dec_heatlhGraveMode>& d);
};

}  // namespace rc
