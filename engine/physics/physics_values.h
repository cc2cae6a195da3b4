// Checks on the numbers the physics components and the adapter both take from code.
#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace rc::physics_values {

inline constexpr float kMinMass = 1e-4f;

inline bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool finite(const Quat& q) { return finite(Vec3{q.x, q.y, q.z}) && std::isfinite(q.w); }
/// Masses below kMinMass, or not finite, count as kMinMass.
inline float sanitizedMass(float m) { return std::isfinite(m) && m > kMinMass ? m : kMinMass; }

}  // namespace rc::physics_values
