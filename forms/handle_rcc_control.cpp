/*
 * Turns a press on a scheme button into the car kit's setting and repaints the row. The pressed
 * object's name links the two steps: it is stored first, and the repainting compares each button
 * with it.
 */
#include "forms/handle_rcc_control.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "kits/car/car_controller.h"

namespace rc {

void HandleRCCControl::CallControlFunction(int32_t scheme) {
    // Nothing selected (called by no button) names no button: every one goes white.
    const GameObject* pressed = world().selectedObject();
    NameOfButton = pressed ? pressed->name() : std::string();
    CarController::SetMobileController(scheme);
    HandLeColorButton();
}

void HandleRCCControl::HandLeColorButton() {
    // Matching goes by name, so buttons sharing a name would turn red together. Empty entries and
    // those without an Image are skipped.
    for (const Ref<GameObject>& b : Buttons)
        if (Image* img = b ? b->getComponent<Image>() : nullptr)
            img->color = !NameOfButton.empty() && b->name() == NameOfButton ? kChosen : kOther;
}

void HandleRCCControl::describe(Describe<HandleRCCControl>& d) {
    d.field("Buttons", &HandleRCCControl::Buttons)
        .field("NameOfButton", &HandleRCCControl::NameOfButton)
        .op("CallControlFunction", &HandleRCCControl::CallControlFunction)
        .op("HandLeColorButton", &HandleRCCControl::HandLeColorButton);
}

}  // namespace rc
