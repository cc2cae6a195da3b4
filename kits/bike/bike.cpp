/*
 * Moves a camera after one bike. setTarget() copies the view points and rider from the bike's
 * controller, SwitchView() advances a counter, and lateUpdate() turns that counter into a
 * placement and eases towards it. Without live view points the camera sits behind and above the
 * bike.
 */
#include "kits/bike/bike.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/store/store.h"

namespace rc {

void BikeController::describe(Describe<BikeController>& d) {
    d.field("cameraViewPoints", &BikeController::cameraViewPoints).field("rider", &BikeController::rider);
}

void BikeCamera::setTarget(GameObject* bike) {
    target = bike;
    viewSwitchCount = 0;
    BikeController* b = bike ? bike->getComponent<BikeController>() : nullptr;
    // This is a copy, so later changes to the controller's list need another setTarget(). A null
    // bike clears it.
    viewPoints = b ? b->cameraViewPoints : std::vector<Ref<GameObject>>{};
    rider = b ? b->rider : nullptr;
}

void BikeCamera::SwitchView() {
    if (viewSwitchCount < INT32_MAX) ++viewSwitchCount;
}

void BikeCamera::start() {
    // An unset key means index 0. An index outside the list, or an empty entry, leaves the target
    // as it was.
    const int32_t i = world().store().getInt(kCharacterKey, 0);
    if (i >= 0 && static_cast<size_t>(i) < bikes.size() && bikes[static_cast<size_t>(i)])
        setTarget(bikes[static_cast<size_t>(i)].get());
}

void BikeCamera::lateUpdate() {
    GameObject* bike = target.get();
    if (!bike) return;
    // The live view points, in order; the counter picks one, round and round.
    std::vector<GameObject*> views;
    for (auto& v : viewPoints)
        if (v) views.push_back(v.get());
    Vec3 pos;
    Quat rot;
    const Transform& bt = bike->transform();
    if (!views.empty()) {
        // With 3 live views, a count of 4 picks index 1. Negative counts are treated as 0.
        const size_t k = static_cast<size_t>(viewSwitchCount < 0 ? 0 : viewSwitchCount) % views.size();
        pos = views[k]->transform().position();
        rot = views[k]->transform().rotation();
    } else {
        pos = bt.position() - bt.forward() * distance + Vec3{0, height, 0};
        const Vec3 look = bt.position() + Vec3{0, 1, 0} - pos;
        // Normalising a zero vector would give NaN, for instance with distance 0 and height 1, so
        // the bike's own rotation is used then.
        rot = glm::length(look) > 1e-4f ? glm::quatLookAtLH(glm::normalize(look), Vec3{0, 1, 0}) : bt.rotation();
    }
    Transform& t = transform();
    const float dt = static_cast<float>(world().time().deltaTime);
    // The exponential makes the easing independent of frame rate: at 8 per second and a 1/60 s
    // frame, k is about 0.125.
    const float k = smoothing > 0.f && std::isfinite(smoothing) ? 1.f - std::exp(-smoothing * dt) : 1.f;
    t.setPosition(glm::mix(t.position(), pos, k));
    t.setRotation(glm::slerp(t.rotation(), rot, k));
}

void BikeCamera::describe(Describe<BikeCamera>& d) {
    d.field("target", &BikeCamera::target)
        .field("viewSwitchCount", &BikeCamera::viewSwitchCount)
        .field("viewPoints", &BikeCamera::viewPoints)
        .field("rider", &BikeCamera::rider)
        .field("bikes", &BikeCamera::bikes)
        .field("distance", &BikeCamera::distance)
        .field("height", &BikeCamera::height)
        .field("smoothing", &BikeCamera::smoothing)
        .op("SwitchView", &BikeCamera::SwitchView);
}

}  // namespace rc
