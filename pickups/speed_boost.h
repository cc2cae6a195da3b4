// Speed boosts of the hero: one offered behind a prompt (paid with an
// interstitial), one a pad that boosts at once. Both set the hero's running
// speed to 30 for a while and back to the normal 4, with a trail effect.
#pragma once

#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class NewGameController;

/// What the two boosts share: the hero (through the gameplay controller) and the
/// trail effect of the chosen character.
class SpeedBoostBase : public Component {
    RC_COMPONENT(SpeedBoostBase, Component)
    Ref<NewGameController> GCScript;
    std::vector<Ref<GameObject>> BurnEffects;
    Ref<GameObject> BurnEffect;

    static constexpr float kBoostSpeed = 30.f;
    static constexpr float kNormalSpeed = 4.f;

    void start() override;
    static void describe(Describe<SpeedBoostBase>& d);

protected:
    SpeedBoostBase() = default;
    void setHeroSpeed(float speed);
};

class SpeedboostSurprise : public SpeedBoostBase {
    RC_COMPONENT(SpeedboostSurprise, SpeedBoostBase)
    Ref<GameObject> BoostSpeedPanel;

    static constexpr double kBoost = 10.0;

    void onTriggerEnter(Collider& other) override;
    void BoostSpeed();
    void skipboost();
    /// The boost is over: normal speed, no trail, the offer gone.
    void BoostEnd();
    static void describe(Describe<SpeedboostSurprise>& d);

private:
    void setOwnBox(bool on);
};

class Speedboostkrao : public SpeedBoostBase {
    RC_COMPONENT(Speedboostkrao, SpeedBoostBase)
    static constexpr double kBoost = 5.5;

    void onTriggerEnter(Collider& other) override;
    /// A boost is over: normal speed, no trail, the pad gone.
    void BoostEnd();
    static void describe(Describe<Speedboostkrao>& d);
};

}  // namespace rc
