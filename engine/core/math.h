// Vector maths shared by the engine and the game: glm with a few names of our own.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rc {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

/// An RGBA colour with components in 0..1.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    friend bool operator==(const Color&, const Color&) = default;
};

inline const Quat kIdentity{1.f, 0.f, 0.f, 0.f};

/// Rotation from Euler angles in degrees: yaw about Y, then pitch about X, then roll about Z
/// (the order used everywhere a rotation is written as three numbers).
Quat quatFromEuler(const Vec3& degrees);
/// The inverse of quatFromEuler, angles in degrees in (-180, 180].
Vec3 eulerFromQuat(const Quat& q);

}  // namespace rc
