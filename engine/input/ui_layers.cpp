/*
 * Flattens the active canvases into one back-to-front list of rectangles, and converts points
 * between screen pixels and canvas units. uiRectOf searches a freshly built list, so its answer
 * follows the current layout at the cost of a full walk.
 */
#include "engine/input/ui_layers.h"

#include <algorithm>

namespace rc {

namespace {

void collect(GameObject& o, const Canvas& canvas, const UiRect& parent, std::vector<UiElement>& out) {
    // An inactive object drops its whole subtree.
    if (!o.activeInHierarchy()) return;
    const bool root = &o == &canvas.gameObject();
    if (!root && o.getComponent<Canvas>()) return;  // a layer of its own
    // The same rule as RectTransform::canvasRect, one walk instead of one per element.
    const RectTransform* rt = root ? nullptr : o.getComponent<RectTransform>();
    // An object without a RectTransform passes its parent's rectangle on to its children.
    const UiRect rect = root ? canvas.rect() : rt ? rt->rectIn(parent) : parent;
    out.push_back({&o, &canvas, rect});
    for (GameObject* child : o.children()) collect(*child, canvas, rect, out);
}

}  // namespace

std::vector<UiElement> uiLayers(const World& world) {
    std::vector<const Canvas*> canvases;
    for (Canvas* c : world.findComponents<Canvas>())
        if (c->isActiveAndEnabled()) canvases.push_back(c);
    // Must be stable, so canvases of equal order keep their scene order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UiElement> out;
    for (const Canvas* c : canvases) collect(c->gameObject(), *c, c->rect(), out);
    return out;
}

std::optional<UiRect> uiRectOf(const World& world, const GameObject& o) {
    for (const UiElement& e : uiLayers(world))
        if (e.object == &o) return e.rect;
    return std::nullopt;
}

float CanvasView::scale() const {
    if (!(reference.x > 0 && reference.y > 0)) return 1.f;
    // The smaller ratio fits both sides: 1280 x 720 on a 1280 x 800 screen gives 1, leaving 40
    // pixel bars above and below.
    return std::max(0.f, std::min(screen.x / reference.x, screen.y / reference.y));
}

Vec2 CanvasView::offset() const { return (screen - reference * scale()) * 0.5f; }

Vec2 CanvasView::toCanvas(Vec2 pixel) const {
    const float s = scale();
    if (s <= 0.f) return Vec2{0.f};
    // Pixels count down from the top and canvas units up from the bottom, hence the flip.
    const Vec2 fromBottom{pixel.x, screen.y - pixel.y};
    return (fromBottom - offset()) / s;
}

Vec2 CanvasView::toPixel(Vec2 p) const {
    const Vec2 fromBottom = offset() + p * scale();
    return {fromBottom.x, screen.y - fromBottom.y};
}

}  // namespace rc
