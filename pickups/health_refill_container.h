// The health station: a hero below 80 health is offered a refill, paid with an
// interstitial, shown as a short cut-scene away from the city, that ends with
// full health where the standing model was.
#pragma once

#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class HealthRefillContainer : public Component {
    RC_COMPONENT(HealthRefillContainer, Component)
    std::vector<Ref<GameObject>> Players;
    Ref<GameObject> Player;
    std::vector<Ref<GameObject>> Standingplayers;
    Ref<GameObject> StandingPlayer;
    Ref<GameObject> EnoughHealth;
    Ref<GameObject> HealthEnergizer;
    Ref<GameObject> MobileControls;
    Ref<GameObject> PlayerCam;
    Ref<GameObject> CutsceneCam;
    Ref<GameObject> Cutscenetrue;
    Ref<GameObject> Map;

    static constexpr float kEnough = 80.f;
    static constexpr double kNotice = 4.5;
    static constexpr double kCutscene = 10.5;
    static constexpr int32_t kRefilled = 100;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void HealthEnergizerfunction();
    void SkipHealthEnergizer();
    void EnoughHealthOff();
    /// After the cut-scene: the hero is back, refilled.
    void RefillDone();
    static void describe(Describe<HealthRefillContainer>& d);

private:
    void setOwnBox(bool on);
};

}  // namespace rc
