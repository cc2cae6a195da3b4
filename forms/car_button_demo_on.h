// The tutorial's zone at the demo car: reaching it brings up the get-in button
// and the parking zone; leaving it changes nothing.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class CarButtonDemoON : public Component {
    RC_COMPONENT(CarButtonDemoON, Component)
    Ref<GameObject> Car_Button_ON;
    Ref<GameObject> CarParkZone;
    void onTriggerEnter(Collider& other) override;
    static void describe(Describe<CarButtonDemoON>& d);
};

}  // namespace rc
