// On each shield object: enemy bullets that reach the shield are swallowed.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class Shield_Stop : public Component {
    RC_COMPONENT(Shield_Stop, Component)
    void onTriggerEnter(Collider& other) override;
};

}  // namespace rc
