// Layout of the UI: a Canvas is the root of a screen's controls, and each control
// has a RectTransform that places it inside its parent's rectangle.
//
// Canvas units: the canvas's reference resolution (1280 x 720 unless set), origin
// at the bottom-left corner, y up. A renderer scales them to the real screen with
// Canvas::scaleFor. Vectors here are 2-D; files write them as [x, y, z], z unused.
#pragma once

#include "engine/core/reflection.h"
#include "engine/media/field_kinds.h"

namespace rc {

/// An axis-aligned rectangle in canvas units.
struct UiRect {
    Vec2 min{0.f};
    Vec2 max{0.f};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(const Vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Canvas : public Component {
    RC_COMPONENT(Canvas, Component)
    static constexpr Vec2 kReferenceResolution{1280.f, 720.f};
    int32_t sortingOrder = 0;  ///< higher draws on top
    Vec2 referenceResolution = kReferenceResolution;

    /// Factor from canvas units to a screen of `screen` pixels, keeping the aspect:
    /// the smaller of the two ratios. 1 when the reference is not a positive size.
    float scaleFor(const Vec2& screen) const;
    /// The whole canvas: (0, 0) to the reference resolution.
    UiRect rect() const { return {{0.f, 0.f}, referenceResolution}; }
    static void describe(Describe<Canvas>& d) {
        d.field("sortingOrder", &Canvas::sortingOrder).field("referenceResolution", &Canvas::referenceResolution);
    }
};

/// Places a control inside its parent's rectangle. The anchors are fractions of
/// the parent (equal min and max: one anchor point; apart: the control stretches
/// with the parent). `position` moves the pivot from the anchors' point; `size`
/// is the size beyond the anchors' span (with one anchor, simply the size).
class RectTransform : public Component {
    RC_COMPONENT(RectTransform, Component)
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};  ///< fraction of its own rectangle that `position` places
    Vec2 position{0.f, 0.f};
    Vec2 size{100.f, 100.f};

    /// The rectangle inside `parent`.
    UiRect rectIn(const UiRect& parent) const;
    /// The rectangle on its canvas, through the rectangles of its parents. An object
    /// with a Canvas covers the whole canvas; a parent without a RectTransform passes
    /// its parent's rectangle on; above the top, the reference screen.
    UiRect canvasRect() const;
    static void describe(Describe<RectTransform>& d) {
        d.field("anchorMin", &RectTransform::anchorMin)
            .field("anchorMax", &RectTransform::anchorMax)
            .field("pivot", &RectTransform::pivot)
            .field("position", &RectTransform::position)
            .field("size", &RectTransform::size);
    }
};

}  // namespace rc
