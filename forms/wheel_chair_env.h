// Wheelchair place: 3 while seated. Only the class-wide form number for now; the
// component's behaviour comes with its own work.
#pragma once

#include <cstdint>

#include "engine/core/reflection.h"

namespace rc {

class WheelChairEnv : public Component {
    RC_COMPONENT(WheelChairEnv, Component)
    /// Nonzero while this form is in use; cleared whenever a level starts or restarts.
    static inline int32_t vehiclewheelchairNumber = 0;
    static void describe(Describe<WheelChairEnv>& d) { d.global("vehiclewheelchairNumber", &WheelChairEnv::vehiclewheelchairNumber); }
};

}  // namespace rc
