// Triangle meshes of the primitive shapes, in the shapes' own units: a box of
// 1 x 1 x 1, a sphere of diameter 1, a capsule 2 high and 1 across (along y), a
// plane of 10 x 10 on y = 0; all centred on the origin.
#pragma once

#include <vector>

#include "engine/media/mesh_renderer.h"

namespace rc {

struct ShapeVertex {
    float position[3];
    float normal[3];
};

/// Unindexed triangles of `shape`.
std::vector<ShapeVertex> shapeTriangles(Primitive shape);

}  // namespace rc
