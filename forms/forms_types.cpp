#include "forms/forms_types.h"

#include "engine/core/reflection.h"
#include "forms/flying_bat_button.h"
#include "forms/flying_car_button.h"
#include "forms/flying_chair_button.h"
#include "forms/flying_yello_bat_button.h"
#include "forms/spido_environment_cars.h"
#include "forms/wheel_chair_env.h"

namespace rc {

void registerFormsTypes(TypeRegistry& r) {
    r.add<SpidoEnvironmentCars>();
    r.add<WheelChairEnv>();
    r.add<Flying_Bat_Button>();
    r.add<Flying_Car_Button>();
    r.add<Flying_YelloBat_Button>();
    r.add<Flying_Chair_Button>();
}

}  // namespace rc
