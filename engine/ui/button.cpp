#include "engine/ui/button.h"

#include "engine/core/world.h"
#include "engine/services/log.h"

namespace rc {

bool Button::press() {
    if (!isActiveAndEnabled() || !interactable) return false;
    World& w = world();
    w.setSelectedObject(&gameObject());
    // Copy: a binding may change this button's list (or remove the button).
    const std::vector<ClickBinding> bindings = onClick;
    const auto calls = listeners;
    for (const ClickBinding& b : bindings) {
        GameObject* target = b.target.get();
        const TypeInfo* type = TypeRegistry::instance().find(b.component);
        Component* c = target && type ? target->getComponent(*type) : nullptr;
        if (!c || !callOp(*c, b.op, b.arg)) {
            w.log().warning("Button '" + gameObject().name() + "': no " + b.component + "." + b.op +
                            (target ? " on '" + target->name() + "'" : std::string(" (no target)")));
        }
    }
    for (auto& fn : calls) fn();
    return true;
}

void Button::cloneExtra(const Component& src, const CloneMap& map) {
    const auto& from = static_cast<const Button&>(src);
    onClick.clear();
    for (const ClickBinding& b : from.onClick) {
        ClickBinding copy = b;
        copy.target = static_cast<GameObject*>(map.map(b.target.get()));
        onClick.push_back(std::move(copy));
    }
    listeners = from.listeners;
}

void Button::describe(Describe<Button>& d) { d.field("interactable", &Button::interactable); }

}  // namespace rc
