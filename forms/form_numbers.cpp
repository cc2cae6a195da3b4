/*
 * Zeroes the six class-wide form numbers through their addresses; a new form's number has to join
 * this list to be cleared.
 */
#include "forms/form_numbers.h"

namespace rc {

void clearFormNumbers() {
    for (int32_t* n : {&SpidoEnvironmentCars::vehicleNumber, &WheelChairEnv::vehiclewheelchairNumber,
                       &Flying_Bat_Button::VehNum, &Flying_Car_Button::VehNum, &Flying_YelloBat_Button::VehNum,
                       &Flying_Chair_Button::VehNum})
        *n = 0;
}

}  // namespace rc
