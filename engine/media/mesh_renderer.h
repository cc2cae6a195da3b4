// What a 3-D object looks like: a primitive shape with a colour and a material.
// Drawn only while enabled (switching it off hides the object but keeps it).
#pragma once

#include "engine/core/reflection.h"
#include "engine/media/field_kinds.h"
#include "engine/media/material.h"

namespace rc {

enum class Primitive { Box, Sphere, Capsule, Plane };

template <>
struct EnumNames<Primitive> {
    static constexpr std::array<std::pair<Primitive, const char*>, 4> names{{
        {Primitive::Box, "box"},
        {Primitive::Sphere, "sphere"},
        {Primitive::Capsule, "capsule"},
        {Primitive::Plane, "plane"},
    }};
};

class MeshRenderer : public Component {
    RC_COMPONENT(MeshRenderer, Component)
    Primitive shape = Primitive::Box;  ///< in files: "box", "sphere", "capsule" or "plane"
    Color color;                       ///< tint, multiplied with the material's colour
    MaterialRef material;              ///< none: plain `color`
    static void describe(Describe<MeshRenderer>& d) {
        d.field("shape", &MeshRenderer::shape)
            .field("color", &MeshRenderer::color)
            .field("material", &MeshRenderer::material);
    }
};

}  // namespace rc
