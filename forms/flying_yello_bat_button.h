// Yellow-bat ride station: 5 while riding. Only the class-wide form number for now; the
// component's behaviour comes with its own work.
#pragma once

#include <cstdint>

#include "engine/core/reflection.h"

namespace rc {

class Flying_YelloBat_Button : public Component {
    RC_COMPONENT(Flying_YelloBat_Button, Component)
    /// Nonzero while this form is in use; cleared whenever a level starts or restarts.
    static inline int32_t VehNum = 0;
    static void describe(Describe<Flying_YelloBat_Button>& d) { d.global("VehNum", &Flying_YelloBat_Button::VehNum); }
};

}  // namespace rc
