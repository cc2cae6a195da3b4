#include "window/shapes.h"

#include <cmath>

namespace rc {

namespace {

constexpr float kPi = 3.14159265358979f;

void push(std::vector<ShapeVertex>& out, Vec3 p, Vec3 n) { out.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}}); }

void quad(std::vector<ShapeVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    push(out, a, n), push(out, b, n), push(out, c, n);
    push(out, a, n), push(out, c, n), push(out, d, n);
}

std::vector<ShapeVertex> box() {
    std::vector<ShapeVertex> out;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.f, 1.f}) {
            Vec3 n{0.f};
            n[axis] = side;
            const Vec3 u = axis == 0 ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
            const Vec3 v = glm::cross(n, u);
            const Vec3 c = n * h;
            quad(out, c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, n);
        }
    return out;
}

/// A sphere of `radius`, its upper half raised by `lift` and lower half lowered by it
/// (a capsule when lift > 0), with the side wall between the halves.
std::vector<ShapeVertex> roundShape(float radius, float lift) {
    std::vector<ShapeVertex> out;
    const int rings = 8, segments = 12;  // enough for small parts, cheap in bulk
    auto at = [&](int ring, int seg, Vec3& n) {
        const float theta = kPi * static_cast<float>(ring) / rings;  // 0 top .. pi bottom
        const float phi = 2 * kPi * static_cast<float>(seg) / segments;
        n = {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        Vec3 p = n * radius;
        p.y += ring <= rings / 2 ? lift : -lift;
        return p;
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 n00, n01, n10, n11;
            const Vec3 p00 = at(r, s, n00), p01 = at(r, s + 1, n01), p10 = at(r + 1, s, n10), p11 = at(r + 1, s + 1, n11);
            push(out, p00, n00), push(out, p10, n10), push(out, p11, n11);
            push(out, p00, n00), push(out, p11, n11), push(out, p01, n01);
            if (r == rings / 2 - 1 && lift > 0.f) {
                // The wall: from the equator ring of the upper half down to the lower half's.
                Vec3 a = p10, b = p11, c = p11, d = p10;
                c.y -= 2 * lift, d.y -= 2 * lift;
                push(out, a, n10), push(out, d, n10), push(out, c, n11);
                push(out, a, n10), push(out, c, n11), push(out, b, n11);
            }
        }
    return out;
}

std::vector<ShapeVertex> plane() {
    std::vector<ShapeVertex> out;
    const float h = 5.f;
    quad(out, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
    return out;
}

}  // namespace

std::vector<ShapeVertex> shapeTriangles(Primitive shape) {
    switch (shape) {
        case Primitive::Box: return box();
        case Primitive::Sphere: return roundShape(0.5f, 0.f);
        case Primitive::Capsule: return roundShape(0.5f, 0.5f);
        case Primitive::Plane: return plane();
    }
    return box();
}

}  // namespace rc
