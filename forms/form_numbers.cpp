#include "forms/form_numbers.h"

namespace rc {

void clearFormNumbers() {
    SpidoEnvironmentCars::vehicleNumber = 0;
    WheelChairEnv::vehiclewheelchairNumber = 0;
    Flying_Bat_Button::VehNum = 0;
    Flying_Car_Button::VehNum = 0;
    Flying_YelloBat_Button::VehNum = 0;
    Flying_Chair_Button::VehNum = 0;
}

}  // namespace rc
