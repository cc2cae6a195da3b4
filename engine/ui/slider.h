// A slider: a number in a range that the player drags.
#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/selectable.h"

namespace rc {

class Slider : public Selectable {
    RC_COMPONENT(Slider, Selectable)
    float value = 0.f;  ///< read freely; write with setValue so it stays in range
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;  ///< values are rounded to whole numbers
    /// Run after each change: an int operation without its own argument gets the
    /// value (rounded, saturated), others their own argument.
    std::vector<ClickBinding> onValueChanged;
    /// Listeners connected in code, run after the bindings with the new value; a
    /// copy starts without them.
    Signal<float> listeners;

    /// Sets the value, held to the range (and rounded for whole numbers); runs
    /// the bindings and listeners when it changed. NaN is refused (false).
    bool setValue(float v);
    /// `v` held to the range: between the smaller and the larger of min and max
    /// (NaN: the lower end).
    float clamped(float v) const;

    /// A value from a file is held to the range too (without notifying anyone).
    void awake() override { value = clamped(value); }
    std::vector<ClickBinding>* bindings(std::string_view field) override {
        return field == "onValueChanged" ? &onValueChanged : nullptr;
    }
    bool handsValue(std::string_view field) const override { return field == "onValueChanged"; }
    void cloneExtra(const Component& src, const CloneMap& map) override;
    static void describe(Describe<Slider>& d);
};

}  // namespace rc
