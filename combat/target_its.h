// The anchor the traffic kit treats as the player: it follows the robot's camera
// rig on foot and the active car camera while driving.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class Target_ITS : public Component {
    RC_COMPONENT(Target_ITS, Component)
    Ref<GameObject> Robot_cam;
    Ref<GameObject> Target;

    void fixedUpdate() override;
    static void describe(Describe<Target_ITS>& d);
};

}  // namespace rc
