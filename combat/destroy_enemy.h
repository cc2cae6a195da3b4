// The death watcher of a character-kit enemy: counts its kill once, shows the
// death effect, drops coins and removes the enemy.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class EnemyAIController;

class destroy_enemy : public Component {
    RC_COMPONENT(destroy_enemy, Component)
    /// Found on this object or its parents on creation.
    Ref<EnemyAIController> En_control;
    TemplateRef EnemyDeadParticle;

private:
    bool check = false;

public:
    TemplateRef coins;

    void awake() override;
    void lateUpdate() override;
    static void describe(Describe<destroy_enemy>& d);

private:
    Routine deathSequence();
};

}  // namespace rc
