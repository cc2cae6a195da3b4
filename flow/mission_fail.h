// A fail zone of the stunt scene: the car falling into it fails the level at once.
#pragma once

#include "engine/core/reflection.h"
#include "flow/handler.h"

namespace rc {

class mission_fail : public Component {
    RC_COMPONENT(mission_fail, Component)
    Ref<Handler> MF;
    void onTriggerEnter(Collider& other) override;
    static void describe(Describe<mission_fail>& d) { d.field("MF", &mission_fail::MF); }
};

}  // namespace rc
