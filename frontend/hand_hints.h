// The pointing hand that leads a first-time player through the showcase forms:
// car, bike, drone, jet, dragon, robot. The stage lives under "HandImage"; each
// hint shows its hand at its own stage and, when its part is tapped, hides it
// and advances the stage only from its own. `off_hand` hides the hint layer once
// all six are done.
#pragma once

#include <cstdint>

#include "engine/core/reflection.h"

namespace rc {

class iap_hand_hint : public Component {
    RC_COMPONENT(iap_hand_hint, Component)
    Ref<GameObject> Hand_Image;

    static constexpr int32_t kDone = 6;

    void update() override;
    void Tap();
    int32_t stage() const { return stage_; }
    static void describe(Describe<iap_hand_hint>& d) {
        d.field("Hand_Image", &iap_hand_hint::Hand_Image).op("Tap", &iap_hand_hint::Tap);
    }

protected:
    explicit iap_hand_hint(int32_t stage) : stage_(stage) {}

private:
    int32_t stage_;
};

class iap_car_hand_script : public iap_hand_hint {
    RC_COMPONENT(iap_car_hand_script, iap_hand_hint)
    iap_car_hand_script() : iap_hand_hint(0) {}
};

class iap_bike_hand_script : public iap_hand_hint {
    RC_COMPONENT(iap_bike_hand_script, iap_hand_hint)
    iap_bike_hand_script() : iap_hand_hint(1) {}
};

class iap_drone_hand_script : public iap_hand_hint {
    RC_COMPONENT(iap_drone_hand_script, iap_hand_hint)
    iap_drone_hand_script() : iap_hand_hint(2) {}
};

class iap_jet_hand_script : public iap_hand_hint {
    RC_COMPONENT(iap_jet_hand_script, iap_hand_hint)
    iap_jet_hand_script() : iap_hand_hint(3) {}
};

class iap_dragon_hand_script : public iap_hand_hint {
    RC_COMPONENT(iap_dragon_hand_script, iap_hand_hint)
    iap_dragon_hand_script() : iap_hand_hint(4) {}
};

class iap_robot_hand_script : public iap_hand_hint {
    RC_COMPONENT(iap_robot_hand_script, iap_hand_hint)
    iap_robot_hand_script() : iap_hand_hint(5) {}
};

class off_hand : public Component {
    RC_COMPONENT(off_hand, Component)
    void update() override;
};

}  // namespace rc
