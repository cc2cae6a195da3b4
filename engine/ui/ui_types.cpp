/*
 * Adds the UI components and the touch joystick to the type registry, where
 * Selectable::runBindings looks up a binding's component by name.
 */
#include "engine/core/reflection.h"
#include "engine/engine_types.h"
#include "engine/input/touch_joystick.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace rc {

void registerUiTypes(TypeRegistry& r) {
    r.add<Canvas>();
    r.add<RectTransform>();
    r.add<Text>();
    r.add<Image>();
    r.add<Button>();
    r.add<Slider>();
    r.add<InputField>();
    r.add<TouchJoystick>();
}

}  // namespace rc
