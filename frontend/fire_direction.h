// Fire-direction movers: each drives a showcase effect along the firing
// direction of one form, given by a marker object found by its tag.
#pragma once

#include <cstdint>

#include "engine/core/reflection.h"

namespace rc {

class InappFireDirection : public Component {
    RC_COMPONENT(InappFireDirection, Component)
    /// The marker; found by the class's marker tag while unset.
    Ref<GameObject> Fire_location;
    int32_t move_speed = 60;

    void update() override;
    static void describe(Describe<InappFireDirection>& d) {
        d.field("Fire_location", &InappFireDirection::Fire_location).field("move_speed", &InappFireDirection::move_speed);
    }

protected:
    explicit InappFireDirection(const char* markerTag) : markerTag_(markerTag) {}

private:
    const char* markerTag_;
};

class InappFireDirectionCar : public InappFireDirection {
    RC_COMPONENT(InappFireDirectionCar, InappFireDirection)
    InappFireDirectionCar() : InappFireDirection("Fire_direction_Car") {}
};

class InappFireDirectionBike : public InappFireDirection {
    RC_COMPONENT(InappFireDirectionBike, InappFireDirection)
    InappFireDirectionBike() : InappFireDirection("Fire_direction_Bike") {}
};

class InappFireDirectionDrone : public InappFireDirection {
    RC_COMPONENT(InappFireDirectionDrone, InappFireDirection)
    InappFireDirectionDrone() : InappFireDirection("Fire_direction_Drone") {}
};

class InappFireDirectionJet : public InappFireDirection {
    RC_COMPONENT(InappFireDirectionJet, InappFireDirection)
    InappFireDirectionJet() : InappFireDirection("Fire_direction_Jet") {}
};

}  // namespace rc
