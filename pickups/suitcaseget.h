// The suitcase of the suitcase mission: taking it wakes the enemies and clears
// the poison area around it.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class Suitcaseget : public Component {
    RC_COMPONENT(Suitcaseget, Component)
    Ref<GameObject> poison;
    Ref<GameObject> suitcasebag;
    Ref<GameObject> Enemies;
    Ref<GameObject> PoisonIcon;

    void onTriggerEnter(Collider& other) override;
    static void describe(Describe<Suitcaseget>& d);
};

}  // namespace rc
