// The checkpoint of a level (on the object "checkPOint"). For now only its
// class-wide flag, which the in-level buttons clear and the revive reads.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class Check_Points : public Component {
    RC_COMPONENT(Check_Points, Component)
    /// True once the hero has touched a checkpoint; outlives scene loads.
    static inline bool Check1 = false;
    static void describe(Describe<Check_Points>& d) { d.global("Check1", &Check_Points::Check1); }
};

}  // namespace rc
