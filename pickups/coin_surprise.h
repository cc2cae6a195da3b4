// Marks the gold coins of the surprise box; it does nothing itself.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class Coin_Surprise : public Component {
    RC_COMPONENT(Coin_Surprise, Component)
};

}  // namespace rc
