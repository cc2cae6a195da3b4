/*
 * Finds a control's rectangle by climbing the parents to a canvas, then placing each RectTransform
 * inside its parent's result on the way back down.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

namespace rc {

float Canvas::scaleFor(const Vec2& screen) const {
    const Vec2 ref = referenceResolution;
    // The negated test also catches NaN sizes.
    if (!(ref.x > 0 && ref.y > 0)) return 1.f;
    return std::max(0.f, std::min(screen.x / ref.x, screen.y / ref.y));
}

UiRect RectTransform::rectIn(const UiRect& parent) const {
    const Vec2 lo = parent.min + anchorMin * parent.size();
    const Vec2 hi = parent.min + anchorMax * parent.size();
    const Vec2 ownSize = hi - lo + size;
    // Example: default anchors and pivot in a 1280 x 720 parent with position (10, 0) give pivotAt
    // (650, 360), so size 100 x 100 spans (600, 310) to (700, 410).
    const Vec2 pivotAt = lo + (hi - lo) * pivot + position;
    const Vec2 min = pivotAt - ownSize * pivot;
    return {min, min + ownSize};
}

static UiRect rectOf(const GameObject& o) {
    if (const Canvas* c = o.getComponent<Canvas>()) return c->rect();
    const UiRect parent = o.parent() ? rectOf(*o.parent()) : UiRect{{0.f, 0.f}, Canvas::kReferenceResolution};
    const RectTransform* rt = o.getComponent<RectTransform>();
    return rt ? rt->rectIn(parent) : parent;
}

UiRect RectTransform::canvasRect() const { return rectOf(gameObject()); }

}  // namespace rc
