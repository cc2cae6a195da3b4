// The tutorial's parking zone: the demo car (tagged "Player") driving in ends
// the drive: the car controls go and the get-out button comes.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class CarZonePark : public Component {
    RC_COMPONENT(CarZonePark, Component)
    Ref<GameObject> RCCCanvas;
    Ref<GameObject> RobotBtnOn;
    void onTriggerEnter(Collider& other) override;
    static void describe(Describe<CarZonePark>& d);
};

}  // namespace rc
