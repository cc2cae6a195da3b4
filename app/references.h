// How scenario scripts and the console name objects, components and fields:
//
//   COMP   `Type` (first on an active object in scene order, else first on any
//          object) or `REF:Type` (the one on the object REF names)
//   REF    `PATH` (`a/b`, `a/b[1]` for the second "b", `a/#0` for child 0),
//          `@COMP.field[i]/steps`, `:Type`, `tag:NAME`
//   FIELD  `COMP.field`, `COMP.field[i]`, `Type::field` (class-wide); `COMP.enabled`
//          is the component's own switch when its class has no field of that name
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class World;

/// Why a reference names nothing.
struct RefProblem {
    std::string message;
    /// Bad spelling or an unknown class: an error even where a missing object is
    /// acceptable (`expect inactive`).
    bool malformed = false;
};

/// A field, an array entry or a class-wide value named by a script.
struct FieldTarget {
    Component* component = nullptr;  ///< null for a class-wide value
    const FieldInfo* field = nullptr;
    const GlobalInfo* global = nullptr;
    std::optional<size_t> index;     ///< an array entry
    std::string name;                ///< as written, for messages

    /// Kind of the value addressed (the entry kind for an array entry).
    FieldKind kind() const;
    Value get() const;
    /// False with `error` set when the value does not fit, or the entry is past the end.
    bool set(const Value& value, std::string& error) const;
};

/// The object a reference-holding value names (a component's object, a
/// template's root); null for an empty reference or any other value.
GameObject* objectIn(const Value& v);

class References {
public:
    explicit References(const World& world) : world_(world) {}

    const TypeInfo* type(std::string_view name, RefProblem& problem) const;
    Component* component(std::string_view text, RefProblem& problem) const;
    GameObject* object(std::string_view text, RefProblem& problem) const;
    /// Every active object with the tag for `tag:NAME`, else the one object.
    std::vector<GameObject*> objects(std::string_view text, RefProblem& problem) const;
    std::optional<FieldTarget> field(std::string_view text, RefProblem& problem) const;
    /// `COMP.op` split into the component and the operation.
    std::optional<std::pair<Component*, const OpInfo*>> operation(std::string_view text,
                                                                  RefProblem& problem) const;

    /// The path that names `o` from its root, `[i]` added where names repeat.
    static std::string pathOf(const GameObject& o);

private:
    GameObject* path(std::string_view text, RefProblem& problem) const;
    GameObject* steps(GameObject* from, std::string_view text, RefProblem& problem) const;
    GameObject* fieldObject(std::string_view text, RefProblem& problem) const;
    const World& world_;
};

}  // namespace rc
