/*
 * Turns presses and pointer events into runs of the binding lists, testing usable() once before a
 * list starts. A press also selects the object and ends by notifying the code listeners, while
 * pointer down and up run just their own list.
 */
#include "engine/ui/button.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace rc {

bool Button::press() {
    if (!usable()) return false;
    // Selection comes first, so a bound operation that asks for the selected object already finds
    // this one.
    world().setSelectedObject(&gameObject());
    runBindings(onClick);
    listeners.emit();
    return true;
}

bool Button::pointerDown() { return runIfUsable(onPointerDown); }

bool Button::pointerUp() { return runIfUsable(onPointerUp); }

bool Button::runIfUsable(const std::vector<ClickBinding>& list) {
    if (!usable()) return false;
    runBindings(list);
    return true;
}

void Button::cloneExtra(const Component& src, const CloneMap& map) {
    const auto& from = static_cast<const Button&>(src);
    onClick = remapped(from.onClick, map);  // code listeners stay with whoever added them
    onPointerDown = remapped(from.onPointerDown, map);
    onPointerUp = remapped(from.onPointerUp, map);
}

void Button::describe(Describe<Button>& d) {
    d.field("image", &Button::image)
        .field("normalColor", &Button::normalColor)
        .field("disabledColor", &Button::disabledColor);
}

}  // namespace rc
