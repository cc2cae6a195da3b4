/*
 * Adds the component classes of this folder to the type registry, one call per class.
 */
#include "forms/forms_types.h"

#include "engine/core/reflection.h"
#include "forms/bike_switch.h"
#include "forms/car_button_demo_on.h"
#include "forms/car_button_on.h"
#include "forms/car_zone_park.h"
#include "forms/city_car_demo_run.h"
#include "forms/handle_rcc_control.h"
#include "forms/ride_station.h"
#include "forms/spido_environment_cars.h"
#include "forms/wheel_chair_env.h"

namespace rc {

// A new component here needs its header above and its own call below. The bases Form and
// RideStation are not added themselves; the four stations built on RideStation are.
void registerFormsTypes(TypeRegistry& r) {
    r.add<SpidoEnvironmentCars>();
    r.add<CarButtonON>();
    r.add<WheelChairEnv>();
    r.add<Flying_Bat_Button>();
    r.add<Flying_Car_Button>();
    r.add<Flying_YelloBat_Button>();
    r.add<Flying_Chair_Button>();
    r.add<CityCarDemoRun>();
    r.add<CarButtonDemoON>();
    r.add<CarZonePark>();
    r.add<HandleRCCControl>();
    r.add<BikeSwitch>();
}

}  // namespace rc
