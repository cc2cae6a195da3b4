// The third-person camera rig: follows whichever form of the player is in use
// (the first active object with the tag), from a fixed offset, looking at it.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/reflection.h"

namespace rc {

class FollowCamera : public Component {
    RC_COMPONENT(FollowCamera, Component)
    std::string targetTag = "Player";
    /// From the followed object to the rig, in world axes (the view does not spin with the hero).
    Vec3 offset{0.f, 5.f, -9.f};
    /// Height above the followed object's origin that the rig looks at.
    float lookHeight = 1.5f;

    void lateUpdate() override;
    static void describe(Describe<FollowCamera>& d) {
        d.field("targetTag", &FollowCamera::targetTag)
            .field("offset", &FollowCamera::offset)
            .field("lookHeight", &FollowCamera::lookHeight);
    }
};

}  // namespace rc
