// A UI button: runs its click bindings when pressed while active and interactable.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

/// One entry of a button's click list: call `op` of the first `component` on `target`,
/// with `arg` (empty, an int or a string).
struct ClickBinding {
    Ref<GameObject> target;
    std::string component;
    std::string op;
    Value arg;
};

class Button : public Component {
    RC_COMPONENT(Button, Component)
    bool interactable = true;
    std::vector<ClickBinding> onClick;
    /// Listeners added in code run after the bindings.
    std::vector<std::function<void()>> listeners;

    /// A press: when the button is active-and-enabled and interactable, makes its object
    /// the currently selected one and runs the bindings in order. False otherwise.
    bool press();
    void cloneExtra(const Component& src, const CloneMap& map) override;
    static void describe(Describe<Button>& d);
};

}  // namespace rc
