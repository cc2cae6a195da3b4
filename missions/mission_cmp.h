// The mission-complete trigger of a reach-a-place level: the hero's arrival
// completes the level, calls the ads, then shows the celebration and the panel.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class MissionCmp : public Component {
    RC_COMPONENT(MissionCmp, Component)
    Ref<GameObject> MC_P;
    Ref<GameObject> Celebration;
    /// Looked up by the tag "RCC_Camera" a little after the start.
    Ref<GameObject> CarCam;

    static constexpr double kFindCamera = 3.2;
    static constexpr double kToCelebration = 1.0;
    static constexpr double kToPanel = 2.5;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    static void describe(Describe<MissionCmp>& d);

private:
    Routine findCamera();
    Routine complete(Ref<GameObject> hero);
};

}  // namespace rc
