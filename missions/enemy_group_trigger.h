// Triggers that wake a group of enemies when the hero reaches them, once:
// `map_On` then switches itself off, `OnTriggerOn` removes itself.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class EnemyGroupTrigger : public Component {
    RC_COMPONENT(EnemyGroupTrigger, Component)
    Ref<GameObject> Enemies;
    void onTriggerEnter(Collider& other) override;
    static void describe(Describe<EnemyGroupTrigger>& d) { d.field("Enemies", &EnemyGroupTrigger::Enemies); }

protected:
    explicit EnemyGroupTrigger(bool removeItself) : removeItself_(removeItself) {}

private:
    bool removeItself_;
};

class map_On : public EnemyGroupTrigger {
    RC_COMPONENT(map_On, EnemyGroupTrigger)
    map_On() : EnemyGroupTrigger(false) {}
};

class OnTriggerOn : public EnemyGroupTrigger {
    RC_COMPONENT(OnTriggerOn, EnemyGroupTrigger)
    OnTriggerOn() : EnemyGroupTrigger(true) {}
};

}  // namespace rc
