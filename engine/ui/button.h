// A UI button: runs its click bindings when pressed while active and interactable.
#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/selectable.h"

namespace rc {

class Image;

class Button : public Selectable {
    RC_COMPONENT(Button, Selectable)
    std::vector<ClickBinding> onClick;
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
    /// The tint for `image` now.
    const Color& tint() const { return interactable ? normalColor : disabledColor; }
    std::vector<ClickBinding>* bindings(std::string_view field) override {
        return field == "onClick" ? &onClick : nullptr;
    }
    void cloneExtra(const Component& src, const CloneMap& map) override;
    static void describe(Describe<Button>& d);
};

}  // namespace rc
