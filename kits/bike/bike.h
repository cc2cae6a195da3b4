// The motorbike kit: a bike (a two-wheeled CarController with camera view points
// and a rider) and the bike camera that follows one bike.
#pragma once

#include <vector>

#include "engine/core/reflection.h"
#include "kits/car/car_controller.h"

namespace rc {

class BikeController : public CarController {
    RC_COMPONENT(BikeController, CarController)
    // canControl (inherited) is the player-control flag of the bike.
    /// Camera placements the view switch cycles through.
    std::vector<Ref<GameObject>> cameraViewPoints;
    /// The rider on the bike.
    Ref<GameObject> rider;
    static void describe(Describe<BikeController>& d);
};

class BikeCamera : public Component {
    RC_COMPONENT(BikeCamera, Component)
    /// The bike followed.
    Ref<GameObject> target;
    /// Presses of the view switch since the target was set; picks the view point.
    int32_t viewSwitchCount = 0;
    std::vector<Ref<GameObject>> viewPoints;
    Ref<GameObject> rider;
    /// The camera's own bike list: on start the camera follows the entry at the
    /// character index (the game's stored kCharacterKey) when that entry exists.
    std::vector<Ref<GameObject>> bikes;
    static constexpr std::string_view kCharacterKey = "CurrentItemInPlay";
    /// Offset behind and above the bike when it has no view points.
    float distance = 6.f;
    float height = 2.5f;
    /// How quickly the camera closes on its placement (1/s; 0: at once).
    float smoothing = 8.f;

    /// Follows `bike`: counter to 0, view points and rider from its BikeController
    /// (empty when it has none).
    void setTarget(GameObject* bike);
    void SwitchView();

    void start() override;
    void lateUpdate() override;
    static void describe(Describe<BikeCamera>& d);
};

}  // namespace rc
