// The box in the world: touched by the hero it offers itself; opened, it hands
// out the surprise the class-wide cycle names and moves the cycle on.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class AudioSource;

class Surprise_things : public Component {
    RC_COMPONENT(Surprise_things, Component)
    Ref<GameObject> HealthFull;
    Ref<GameObject> SpeedBooster;
    Ref<GameObject> CoinGold;
    Ref<GameObject> SurpriseCar;
    Ref<GameObject> Shield;
    Ref<GameObject> HealthInstPanel;
    Ref<GameObject> SpeedBoosterInstruction;
    Ref<GameObject> coingoldinstructions;
    Ref<GameObject> SurpriseCarinstructions;
    Ref<GameObject> ShieldInstructions;
    Ref<AudioSource> Surprisenikalnykiawaz;
    Ref<GameObject> SurpriseButton;
    Ref<GameObject> SurpriseBoxPanel;

    static constexpr double kInstructions = 2.5;

    void onTriggerEnter(Collider& other) override;
    void surpriseboxcome();
    void SkipSurprise();
    /// After the instructions: hides them, moves the cycle on, readies the button.
    void SurpriseDone();

    static void describe(Describe<Surprise_things>& d);

private:
    Ref<GameObject> surprise(int32_t value) const;
    Ref<GameObject> instructions(int32_t value) const;
};

}  // namespace rc
