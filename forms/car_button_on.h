// The get-in zone around a parked car: its button is up while the hero stays in
// the zone and goes when he leaves.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class CarButtonON : public Component {
    RC_COMPONENT(CarButtonON, Component)
    Ref<GameObject> Car_Button_ON;

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    static void describe(Describe<CarButtonON>& d) { d.field("Car_Button_ON", &CarButtonON::Car_Button_ON); }
};

/// Shows `prompt` while something tagged "Player" stays in a zone, hides it when
/// that leaves (`staying` false). The car's and the wheelchair's zones share it.
void promptWhilePlayerStays(const Ref<GameObject>& prompt, const Collider& other, bool staying);

}  // namespace rc
