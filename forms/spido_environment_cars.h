// Car transformation (robot to car and back): 1 while driving. Only the class-wide form number for now; the
// component's behaviour comes with its own work.
#pragma once

#include <cstdint>

#include "engine/core/reflection.h"

namespace rc {

class SpidoEnvironmentCars : public Component {
    RC_COMPONENT(SpidoEnvironmentCars, Component)
    /// Nonzero while this form is in use; cleared whenever a level starts or restarts.
    static inline int32_t vehicleNumber = 0;
    static void describe(Describe<SpidoEnvironmentCars>& d) { d.global("vehicleNumber", &SpidoEnvironmentCars::vehicleNumber); }
};

}  // namespace rc
