/*
 * Holds a number in a range and announces changes to it. setValue clamps first and compares
 * afterwards, then hands the bindings an int and the code listeners the float.
 */
#include "engine/ui/slider.h"

#include <cmath>
#include <limits>

namespace rc {

float Slider::clamped(float v) const {
    const float lo = std::fmin(minValue, maxValue);  // fmin/fmax skip a NaN bound
    const float hi = std::fmax(minValue, maxValue);
    // NaN fails both range tests below, so it has to be replaced before them.
    if (std::isnan(v)) v = std::isnan(lo) ? 0.f : lo;
    if (wholeNumbers) v = std::round(v);
    // Rounding can leave the range, so the bounds round inward: in 0.4 to 2.6, 0.4 becomes 1 and
    // 2.6 becomes 2.
    if (v < lo) v = wholeNumbers ? std::ceil(lo) : lo;
    if (v > hi) v = wholeNumbers ? std::floor(hi) : hi;
    if (v < lo) v = lo;  // no whole number inside the range
    return v;
}

static int32_t saturatedInt(float v) {
    // As a float the int32 maximum becomes 2147483648, one too many, hence `>=`.
    if (v >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<float>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::lround(v));
}

bool Slider::setValue(float v) {
    if (std::isnan(v)) return false;
    v = clamped(v);
    if (v == value) return true;
    value = v;
    runBindings(onValueChanged, Value(saturatedInt(v)));
    // Sends the local `v`, so listeners get this call's value even if a binding has set another.
    listeners.emit(v);
    return true;
}

void Slider::cloneExtra(const Component& src, const CloneMap& map) {
    const auto& from = static_cast<const Slider&>(src);
    onValueChanged = remapped(from.onValueChanged, map);  // code listeners stay with whoever added them
}

void Slider::describe(Describe<Slider>& d) {
    d.field("value", &Slider::value)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers);
}

}  // namespace rc
