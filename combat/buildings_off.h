// On the hero: a climbable building ("FreeClimb") it runs into is hidden.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class BuildingsOff : public Component {
    RC_COMPONENT(BuildingsOff, Component)
    void onCollisionEnter(const Collision& c) override;
};

}  // namespace rc
