// A collectible that counts as a kill each time the hero touches it.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class coin_Enemy : public Component {
    RC_COMPONENT(coin_Enemy, Component)
    void onTriggerEnter(Collider& other) override;
};

}  // namespace rc
