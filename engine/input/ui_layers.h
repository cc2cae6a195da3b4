// The UI as it stands on screen: every shown element of every canvas, back to
// front. The window draws this list in order and the pointer hits it from the
// front, so what a player sees on top is what a click reaches.
//
// Order: canvases by sorting order (equal orders in scene order), and inside a
// canvas depth-first, a parent before its children, earlier siblings first. A
// canvas inside another canvas is a canvas of its own, not part of the outer one.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace rc {

struct UiElement {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;
    UiRect rect;  ///< on its canvas, in canvas units
};

/// Every object active in the hierarchy under an enabled canvas, back to front.
std::vector<UiElement> uiLayers(const World& world);

/// Where `o` stands on its canvas now; nothing when it is not shown on one.
std::optional<UiRect> uiRectOf(const World& world, const GameObject& o);

/// How a canvas of reference size `reference` sits on a screen of `screen`
/// pixels: scaled to fit and centred (letterboxed). Pixels run from the top-left.
struct CanvasView {
    Vec2 screen{Canvas::kReferenceResolution};
    Vec2 reference{Canvas::kReferenceResolution};

    float scale() const;
    Vec2 offset() const;  ///< pixel of the canvas's bottom-left corner, from the screen's bottom-left
    Vec2 toCanvas(Vec2 pixel) const;
    Vec2 toPixel(Vec2 canvasPoint) const;
};

}  // namespace rc
