// Gun hits on an action-RPG enemy: each "E_Plane" bullet takes 15 from its
// status and plays the hit state; the first time health is gone the kit's death
// runs.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class parical_health : public Component {
    RC_COMPONENT(parical_health, Component)

private:
    bool dead = false;

public:
    void onTriggerEnter(Collider& other) override;
    static void describe(Describe<parical_health>& d);
};

}  // namespace rc
