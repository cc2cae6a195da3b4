/*
 * Walks the bikes once, giving the chosen one the camera and canControl and taking canControl from
 * the others.
 */
#include "forms/bike_switch.h"

#include "kits/bike/bike.h"

namespace rc {

void BikeSwitch::CurrentBikeActive(int32_t index) {
    BikeCamera* camera = MyCamera ? MyCamera->getComponent<BikeCamera>() : nullptr;
    for (size_t i = 0; i < Bikes.size(); ++i) {
        GameObject* bike = Bikes[i].get();
        if (!bike) continue;
        // The sign is tested before the cast, which would make -1 a huge index. A negative index
        // leaves no bike controllable and the camera's target unchanged.
        const bool chosen = index >= 0 && static_cast<size_t>(index) == i;
        if (chosen && camera) camera->setTarget(bike);
        if (BikeController* b = bike->getComponent<BikeController>()) b->canControl = chosen;
    }
}

void BikeSwitch::describe(Describe<BikeSwitch>& d) {
    d.field("Bikes", &BikeSwitch::Bikes).field("MyCamera", &BikeSwitch::MyCamera).op("CurrentBikeActive", &BikeSwitch::CurrentBikeActive);
}

}  // namespace rc
