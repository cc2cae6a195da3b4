// Flying-chair ride station: 6 while riding. Only the class-wide form number for now; the
// component's behaviour comes with its own work.
#pragma once

#include <cstdint>

#include "engine/core/reflection.h"

namespace rc {

class Flying_Chair_Button : public Component {
    RC_COMPONENT(Flying_Chair_Button, Component)
    /// Nonzero while this form is in use; cleared whenever a level starts or restarts.
    static inline int32_t VehNum = 0;
    static void describe(Describe<Flying_Chair_Button>& d) { d.global("VehNum", &Flying_Chair_Button::VehNum); }
};

}  // namespace rc
