// A UI button: runs its click bindings when pressed while active and interactable.
// A control that is held (a pedal, a steering arrow) also has bindings for the
// moment the finger goes down on it and the moment it lets go.
#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/selectable.h"

namespace rc {

class Image;

class Button : public Selectable {
    RC_COMPONENT(Button, Selectable)
    std::vector<ClickBinding> onClick;
    std::vector<ClickBinding> onPointerDown;
    std::vector<ClickBinding> onPointerUp;
    /// Listeners connected in code, run after the bindings; a copy starts without them.
    Signal<> listeners;
    /// The image the button tints: drawn with `normalColor`, or `disabledColor`
    /// while not interactable (times the image's own colour).
    Ref<Image> image;
    Color normalColor;
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// A press: when the button is active-and-enabled and interactable, makes its object
    /// the currently selected one and runs the bindings in order. False otherwise.
    bool press();
    /// The finger (or the key) goes down on it: runs `onPointerDown` when usable.
    bool pointerDown();
    /// It lets go, wherever: runs `onPointerUp` when the button is still usable.
    bool pointerUp();
    /// The tint for `image` now.
    const Color& tint() const { return interactable ? normalColor : disabledColor; }
    std::vector<ClickBinding>* bindings(std::string_view field) override {
        if (field == "onClick") return &onClick;
        if (field == "onPointerDown") return &onPointerDown;
        return field == "onPointerUp" ? &onPointerUp : nullptr;
    }
    void cloneExtra(const Component& src, const CloneMap& map) override;
    static void describe(Describe<Button>& d);

private:
    bool runIfUsable(const std::vector<ClickBinding>& list);
};

}  // namespace rc
