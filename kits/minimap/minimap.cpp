/*
 * Places the map camera and the map markers from their targets' transforms, afresh in each
 * lateUpdate, with no state carried between frames. Both sit at a set height above the target and
 * differ when it is empty. The camera then stays where it is, while a marker destroys its own
 * object.
 */
#include "kits/minimap/minimap.h"

#include "engine/core/world.h"

namespace rc {

void MiniMap::lateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    const Transform& tt = t->transform();
    transform().setPosition(tt.position() + Vec3{0, height, 0});
    // Looking straight down; the top of the map points where the target heads.
    const float yaw = rotateWithTarget ? tt.eulerAngles().y : 0.f;
    // With rotateWithTarget off the yaw is 0, so the map's top keeps one world direction.
    transform().setRotation(quatFromEuler({90.f, yaw, 0.f}));
}

void MiniMap::describe(Describe<MiniMap>& d) {
    d.field("target", &MiniMap::target)
        .field("height", &MiniMap::height)
        .field("rotateWithTarget", &MiniMap::rotateWithTarget);
}

void MiniMapMarker::lateUpdate() {
    GameObject* t = target.get();
    if (!t) {
        world().destroy(gameObject());
        return;
    }
    transform().setPosition(t->transform().position() + Vec3{0, iconHeight, 0});
}

void MiniMapMarker::describe(Describe<MiniMapMarker>& d) {
    d.field("target", &MiniMapMarker::target).field("iconHeight", &MiniMapMarker::iconHeight);
}

}  // namespace rc
