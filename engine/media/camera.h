// A camera. The world is seen through one camera at a time: see Camera::active.
#pragma once

#include <cstdint>

#include "engine/core/reflection.h"

namespace rc {

class Camera : public Component {
    RC_COMPONENT(Camera, Component)
    float fieldOfView = 60.f;  ///< vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;

    /// The camera in use: of the enabled cameras on active objects, the one that
    /// became so most recently (in a scene just loaded: the last in scene order).
    /// Cameras are switched by showing one rig and hiding the other, so the newly
    /// shown one wins even while the old one is still on. Null when none is on.
    static Camera* active(World& world);

    void onEnable() override;
    static void describe(Describe<Camera>& d) {
        d.field("fieldOfView", &Camera::fieldOfView)
            .field("nearClip", &Camera::nearClip)
            .field("farClip", &Camera::farClip);
    }

private:
    uint64_t enabledAt_ = 0;  // order of becoming active-and-enabled, 0 never
    static inline uint64_t enableCount_ = 0;
};

}  // namespace rc
