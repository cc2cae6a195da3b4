// What the UI controls share: the interactable flag and lists of bindings to
// operations of other components, set in scene files.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

/// One entry of a control's binding list (a button's click list, a slider's
/// value-changed list): call `op` of the first `component` on `target`, with
/// `arg` (empty, an int or a string).
struct ClickBinding {
    Ref<GameObject> target;
    std::string component;
    std::string op;
    Value arg;
};

/// Base of the controls the player can use (buttons, sliders, input fields).
/// Not interactable: the player's presses, drags and typing do nothing.
class Selectable : public Component {
    RC_COMPONENT(Selectable, Component)
    bool interactable = true;

    /// Active-and-enabled and interactable: the player can use it now.
    bool usable() const { return isActiveAndEnabled() && interactable; }
    /// The binding list a scene file fills under `field` ("onClick", "onValueChanged"),
    /// or null when this control has none of that name.
    virtual std::vector<ClickBinding>* bindings(std::string_view /*field*/) { return nullptr; }
    /// Whether the list of that name hands the control's value to operations that
    /// take an int (a slider's value); the others need an "arg" for them.
    virtual bool handsValue(std::string_view /*field*/) const { return false; }
    static void describe(Describe<Selectable>& d) { d.field("interactable", &Selectable::interactable); }

protected:
    Selectable() = default;  // only as the base of a control
    /// Runs `bindings` in order. A binding without its own argument gets `value`
    /// when its operation takes an int. A binding whose target, component or
    /// operation is missing logs a warning naming it; the others still run.
    void runBindings(const std::vector<ClickBinding>& bindings, const Value& value = {});
    /// Copies `from` with targets inside a template remapped to the copy.
    static std::vector<ClickBinding> remapped(const std::vector<ClickBinding>& from, const CloneMap& map);
};

}  // namespace rc
