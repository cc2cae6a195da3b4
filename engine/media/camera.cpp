/*
 * Finds the camera in use by comparing enable stamps drawn from one shared counter; the highest
 * active stamp wins.
 */
#include "engine/media/camera.h"

#include "engine/core/world.h"

namespace rc {

void Camera::onEnable() { enabledAt_ = ++enableCount_; }

Camera* Camera::active(World& world) {
    Camera* best = nullptr;
    for (Camera* c : world.findComponents<Camera>())
        if (c->isActiveAndEnabled() && (!best || c->enabledAt_ > best->enabledAt_)) best = c;
    return best;
}

}  // namespace rc
