/*
 * Finds component classes by name and, within a class, its fields, operations and globals, so
 * callers can work on components through strings. Classes are added to one shared registry, which
 * stores pointers to the TypeInfo objects it is given, so those must outlive their use through it.
 */
#include "engine/core/reflection.h"

#include <stdexcept>

namespace rc {

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::String: return "string";
        case FieldKind::Vec3: return "vector";
        case FieldKind::Rotation: return "rotation";
        case FieldKind::Color: return "colour";
        case FieldKind::Object: return "object reference";
        case FieldKind::Component: return "component reference";
        case FieldKind::Template: return "template reference";
        case FieldKind::Material: return "material";
        case FieldKind::Array: return "array";
    }
    // Reached only by a value that matches no case above.
    return "?";
}

bool operator==(const Value& a, const Value& b) { return a.data == b.data; }

template <class I>
static const I* byName(const std::vector<I>& list, std::string_view n) {
    // The first match wins. The result points into the list, so it lasts only until that list is
    // changed or destroyed.
    for (const I& i : list)
        if (i.name == n) return &i;
    return nullptr;
}

const FieldInfo* TypeInfo::field(std::string_view n) const { return byName(fields, n); }
const OpInfo* TypeInfo::op(std::string_view n) const { return byName(ops, n); }
const GlobalInfo* TypeInfo::global(std::string_view n) const { return byName(globals, n); }

TypeRegistry& TypeRegistry::instance() {
    // Built on the first call, so classes can register during static initialisation whatever the
    // order of the source files.
    static TypeRegistry r;
    return r;
}

void TypeRegistry::add(const TypeInfo& info) {
    // An existing entry is left in place, and adding the same TypeInfo again is accepted.
    auto [it, fresh] = byName_.emplace(info.name, &info);
    // Scene files name classes: a second class under one name would take the first one's objects.
    if (!fresh && it->second != &info)
        throw std::invalid_argument("component class name '" + info.name +
                                    "' is registered by two classes; rename one of them");
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [_, t] : byName_) out.push_back(t);
    return out;
}

bool callOp(Component& c, std::string_view op, const Value& arg) {
    const OpInfo* info = c.type().op(op);
    // An unknown operation is reported by false, not by an exception.
    if (!info) return false;
    info->call(c, arg);
    return true;
}

}  // namespace rc
