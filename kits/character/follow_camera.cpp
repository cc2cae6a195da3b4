/*
 * Places the rig from the target's position in the late update; with no target it stays put.
 */
#include "kits/character/follow_camera.h"

#include "engine/core/world.h"

namespace rc {

void FollowCamera::lateUpdate() {
    GameObject* target = world().findWithTag(targetTag);
    if (!target) return;
    const Vec3 at = target->transform().position();
    transform().setPosition(at + offset);
    transform().lookAt(at + Vec3{0.f, lookHeight, 0.f});
}

}  // namespace rc
