// Field types that the UI and media components share, each mapped onto an
// existing field kind so scene files, templates and the runner handle them:
//   UnitFloat  a float kept in 0..1 (a float field that clamps on every write);
//   Vec2       a 2-D vector (a vector field; z is dropped on write, 0 on read);
//   SpriteRef  a picture made in code (a string field that reads "NAME WxH", or
//              "" for none; only "" can be written, since pictures come from code);
//   named enums (a string field; an unknown name is refused with the choices).
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/reflection.h"
#include "engine/media/sprite.h"
#include "engine/services/log.h"

namespace rc {

/// A float that never leaves 0..1: every write clamps, NaN counts as 0.
class UnitFloat {
public:
    UnitFloat(float v = 0.f) : v_(clamp(v)) {}
    UnitFloat& operator=(float v) { v_ = clamp(v); return *this; }
    UnitFloat& operator+=(float d) { return *this = v_ + d; }
    UnitFloat& operator-=(float d) { return *this = v_ - d; }
    operator float() const { return v_; }
    float get() const { return v_; }

    static float clamp(float v) {
        if (!(v > 0.f)) return 0.f;  // also NaN
        return v < 1.f ? v : 1.f;
    }

private:
    float v_;
};

template <>
struct FieldTraits<UnitFloat> {
    static constexpr FieldKind kind = FieldKind::Float;
    static const TypeInfo* refType() { return nullptr; }
    static Value toValue(const UnitFloat& m) { return Value(m.get()); }
    static bool fromValue(const Value& v, UnitFloat& out, std::string& err) {
        if (auto* f = std::get_if<float>(&v.data)) { out = *f; return true; }
        err = "expected float";
        return false;
    }
};

template <>
struct FieldTraits<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec3;
    static const TypeInfo* refType() { return nullptr; }
    static Value toValue(const Vec2& m) { return Value(Vec3{m.x, m.y, 0.f}); }
    static bool fromValue(const Value& v, Vec2& out, std::string& err) {
        if (auto* p = std::get_if<Vec3>(&v.data)) { out = {p->x, p->y}; return true; }
        err = "expected vector";
        return false;
    }
};

template <>
struct FieldTraits<SpriteRef> {
    static constexpr FieldKind kind = FieldKind::String;
    static const TypeInfo* refType() { return nullptr; }
    static Value toValue(const SpriteRef& m) {
        if (!m) return Value(std::string());
        return Value(m->name + " " + std::to_string(m->width) + "x" + std::to_string(m->height));
    }
    static bool fromValue(const Value& v, SpriteRef& out, std::string& err) {
        auto* s = std::get_if<std::string>(&v.data);
        if (s && s->empty()) { out = nullptr; return true; }
        err = "a picture is made by the game (a download); only \"\" (none) can be written";
        return false;
    }
};

/// Names of the values of an enum class, for a string field. Specialise with
/// `static constexpr std::array<std::pair<E, const char*>, N> names`.
template <class E>
struct EnumNames;

/// The file name of `e`, or "" for a value outside the table.
template <class E>
const char* enumName(E e) {
    for (const auto& [value, name] : EnumNames<E>::names)
        if (value == e) return name;
    return "";
}

template <class E>
    requires requires { EnumNames<E>::names; }
struct FieldTraits<E> {
    static constexpr FieldKind kind = FieldKind::String;
    static const TypeInfo* refType() { return nullptr; }
    static Value toValue(const E& m) { return Value(std::string(enumName(m))); }
    static bool fromValue(const Value& v, E& out, std::string& err) {
        auto* s = std::get_if<std::string>(&v.data);
        if (!s) { err = "expected string"; return false; }
        std::string choices;
        for (const auto& [value, name] : EnumNames<E>::names) {
            if (*s == name) { out = value; return true; }
            choices += choices.empty() ? "" : ", ";
            choices += name;
        }
        err = "unknown value '" + Log::printable(*s, 40) + "' (one of " + choices + ")";
        return false;
    }
};

}  // namespace rc
