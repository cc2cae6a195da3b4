// Clears coins it touches without paying for them.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class HazanaPickDemo : public Component {
    RC_COMPONENT(HazanaPickDemo, Component)
    void onTriggerEnter(Collider& other) override;
};

}  // namespace rc
