// A picture on the UI, possibly partly filled (bars that fill up).
#pragma once

#include <string>

#include "engine/core/reflection.h"
#include "engine/media/field_kinds.h"
#include "engine/media/material.h"
#include "engine/media/sprite.h"

namespace rc {

/// Drawn only while enabled on an active object: switching the component off
/// hides the picture and keeps the object (and its children) running.
class Image : public Component {
    RC_COMPONENT(Image, Component)
    UnitFloat fillAmount = 1.f;  ///< shown part, 0..1; every write is clamped
    Color color;                 ///< tint
    MaterialRef material;        ///< none: the default UI look
    std::string sprite;          ///< picture file under content/, empty for none
    /// A picture made in code (a download); shown instead of `sprite` when set.
    SpriteRef picture;

    void cloneExtra(const Component& src, const CloneMap&) override {
        picture = static_cast<const Image&>(src).picture;
    }
    static void describe(Describe<Image>& d) {
        d.field("fillAmount", &Image::fillAmount)
            .field("color", &Image::color)
            .field("material", &Image::material)
            .field("sprite", &Image::sprite);
    }
};

}  // namespace rc
