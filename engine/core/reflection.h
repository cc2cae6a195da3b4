// Reflection: each component class describes its scene settings (fields), its
// operations and its class-wide values once, in a static `describe`:
//
//   void Door::describe(Describe<Door>& d) {
//       d.field("Speed", &Door::speed)
//        .field("Panel", &Door::panel)
//        .op("Open", &Door::Open)
//        .global("OpenCount", &Door::openCount);
//   }
//
// That one list serves the scene loader, template copies, button bindings, the
// content check and the scenario runner. A class without its own `describe`
// has its base's fields only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace rc {

class Material;
using MaterialRef = std::shared_ptr<Material>;

/// A template (an object tree kept dormant) named by a field. Null when unset.
struct TemplateRef {
    Ref<GameObject> root;
    explicit operator bool() const { return static_cast<bool>(root); }
    bool operator==(const TemplateRef& o) const { return root == o.root; }
};

enum class FieldKind {
    Bool, Int, Float, String, Vec3, Rotation, Color,
    Object, Component, Template, Material, Array
};

const char* fieldKindName(FieldKind kind);

/// A field's value, type-erased for files, copies and the runner.
struct Value;
using ValueList = std::vector<Value>;
struct Value {
    std::variant<std::monostate, bool, int32_t, float, std::string, Vec3, Quat, Color,
                 Ref<GameObject>, Ref<Component>, TemplateRef, MaterialRef, ValueList>
        data;
    Value() = default;
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, Value>>>
    Value(T&& v) : data(std::forward<T>(v)) {}
    bool empty() const { return std::holds_alternative<std::monostate>(data); }
};
bool operator==(const Value& a, const Value& b);

struct TypeInfo;

/// One described field.
struct FieldInfo {
    std::string name;
    FieldKind kind;
    FieldKind element = FieldKind::Bool;  // for arrays: the entry kind
    /// For component references: the class they hold (a function, since a class may
    /// refer to itself while its description is being built).
    const TypeInfo* (*refTypeOf)() = nullptr;
    const TypeInfo* refType() const { return refTypeOf ? refTypeOf() : nullptr; }
    std::function<Value(const Component&)> get;
    /// Writes the value; false (and `error` set) when it does not fit the field.
    std::function<bool(Component&, const Value&, std::string& error)> set;
    FieldKind valueKind() const { return kind == FieldKind::Array ? element : kind; }
};

/// One described operation: no argument, one int or one string.
struct OpInfo {
    enum class Arg { None, Int, String };
    std::string name;
    Arg arg = Arg::None;
    std::function<void(Component&, const Value&)> call;
};

/// One class-wide value.
struct GlobalInfo {
    std::string name;
    FieldKind kind;
    FieldKind element = FieldKind::Bool;
    std::function<Value()> get;
    std::function<bool(const Value&, std::string& error)> set;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    uint32_t hooks = 0;  // HookBits the class overrides
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;  // the base's first
    std::vector<OpInfo> ops;        // the base's first
    std::vector<GlobalInfo> globals;

    bool isA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
    const GlobalInfo* global(std::string_view n) const;
};

// ---- how each C++ member type maps to a field kind ----

template <class M>
struct FieldTraits;  // undefined: not a field kind

template <class M, FieldKind K>
struct PlainTraits {
    static constexpr FieldKind kind = K;
    static const TypeInfo* refType() { return nullptr; }
    static Value toValue(const M& m) { return Value(m); }
    static bool fromValue(const Value& v, M& out, std::string& err) {
        if (auto* p = std::get_if<M>(&v.data)) { out = *p; return true; }
        err = std::string("expected ") + fieldKindName(K);
        return false;
    }
};
template <> struct FieldTraits<bool> : PlainTraits<bool, FieldKind::Bool> {};
template <> struct FieldTraits<int32_t> : PlainTraits<int32_t, FieldKind::Int> {};
template <> struct FieldTraits<float> : PlainTraits<float, FieldKind::Float> {};
template <> struct FieldTraits<std::string> : PlainTraits<std::string, FieldKind::String> {};
template <> struct FieldTraits<Vec3> : PlainTraits<Vec3, FieldKind::Vec3> {};
template <> struct FieldTraits<Quat> : PlainTraits<Quat, FieldKind::Rotation> {};
template <> struct FieldTraits<Color> : PlainTraits<Color, FieldKind::Color> {};
template <> struct FieldTraits<Ref<GameObject>> : PlainTraits<Ref<GameObject>, FieldKind::Object> {};
template <> struct FieldTraits<TemplateRef> : PlainTraits<TemplateRef, FieldKind::Template> {};
template <> struct FieldTraits<MaterialRef> : PlainTraits<MaterialRef, FieldKind::Material> {};

template <class T>
const TypeInfo& typeOf();

template <class C>
    requires std::is_base_of_v<Component, C>
struct FieldTraits<Ref<C>> {
    static constexpr FieldKind kind = FieldKind::Component;
    static const TypeInfo* refType() { return &typeOf<C>(); }
    static Value toValue(const Ref<C>& m) { return Value(Ref<Component>(m.get())); }
    static bool fromValue(const Value& v, Ref<C>& out, std::string& err) {
        if (std::holds_alternative<std::monostate>(v.data)) { out = nullptr; return true; }
        auto* p = std::get_if<Ref<Component>>(&v.data);
        if (!p) { err = "expected a component reference"; return false; }
        Component* c = p->get();
        if (!c) { out = nullptr; return true; }
        C* typed = dynamic_cast<C*>(c);
        if (!typed) {
            err = "expected a " + typeOf<C>().name + ", got a " + c->type().name;
            return false;
        }
        out = typed;
        return true;
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    using Elem = FieldTraits<E>;
    static constexpr FieldKind kind = FieldKind::Array;
    static constexpr FieldKind element = Elem::kind;
    static const TypeInfo* refType() { return Elem::refType(); }
    static Value toValue(const std::vector<E>& m) {
        ValueList list;
        list.reserve(m.size());
        for (const E& e : m) list.push_back(Elem::toValue(e));
        return Value(std::move(list));
    }
    static bool fromValue(const Value& v, std::vector<E>& out, std::string& err) {
        auto* p = std::get_if<ValueList>(&v.data);
        if (!p) { err = "expected an array"; return false; }
        std::vector<E> tmp(p->size());
        for (size_t i = 0; i < p->size(); ++i) {
            if (!Elem::fromValue((*p)[i], tmp[i], err)) {
                err = "[" + std::to_string(i) + "]: " + err;
                return false;
            }
        }
        out = std::move(tmp);
        return true;
    }
};

template <class M>
constexpr FieldKind elementKindOf() {
    if constexpr (FieldTraits<M>::kind == FieldKind::Array) return FieldTraits<M>::element;
    else return FieldKind::Bool;
}

/// The builder handed to a class's `describe`.
template <class T>
class Describe {
public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    template <class C, class M>
        requires std::is_base_of_v<C, T>
    Describe& field(const char* name, M C::*member) {
        using Tr = FieldTraits<M>;
        FieldInfo f;
        f.name = name;
        f.kind = Tr::kind;
        f.element = elementKindOf<M>();
        f.refTypeOf = &Tr::refType;
        f.get = [member](const Component& c) { return Tr::toValue(static_cast<const T&>(c).*member); };
        f.set = [member](Component& c, const Value& v, std::string& err) {
            return Tr::fromValue(v, static_cast<T&>(c).*member, err);
        };
        replaceOrAdd(info_.fields, std::move(f));
        return *this;
    }

    template <class C>
        requires std::is_base_of_v<C, T>
    Describe& op(const char* name, void (C::*fn)()) {
        addOp(name, OpInfo::Arg::None, [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); });
        return *this;
    }
    template <class C>
        requires std::is_base_of_v<C, T>
    Describe& op(const char* name, void (C::*fn)(int32_t)) {
        addOp(name, OpInfo::Arg::Int, [fn](Component& c, const Value& v) {
            auto* i = std::get_if<int32_t>(&v.data);
            (static_cast<T&>(c).*fn)(i ? *i : 0);
        });
        return *this;
    }
    template <class C, class S>
        requires std::is_base_of_v<C, T> &&
                 (std::is_same_v<S, std::string> || std::is_same_v<S, const std::string&>)
    Describe& op(const char* name, void (C::*fn)(S)) {
        addOp(name, OpInfo::Arg::String, [fn](Component& c, const Value& v) {
            auto* s = std::get_if<std::string>(&v.data);
            (static_cast<T&>(c).*fn)(s ? *s : std::string());
        });
        return *this;
    }

    /// A class-wide value (a static member) that lives for the whole run.
    template <class M>
    Describe& global(const char* name, M* var) {
        using Tr = FieldTraits<M>;
        GlobalInfo g;
        g.name = name;
        g.kind = Tr::kind;
        g.element = elementKindOf<M>();
        g.get = [var] { return Tr::toValue(*var); };
        g.set = [var](const Value& v, std::string& err) { return Tr::fromValue(v, *var, err); };
        info_.globals.push_back(std::move(g));
        return *this;
    }

private:
    template <class I>
    static void replaceOrAdd(std::vector<I>& list, I item) {
        for (auto& existing : list)
            if (existing.name == item.name) { existing = std::move(item); return; }
        list.push_back(std::move(item));
    }
    void addOp(const char* name, OpInfo::Arg arg, std::function<void(Component&, const Value&)> call) {
        replaceOrAdd(info_.ops, OpInfo{name, arg, std::move(call)});
    }
    TypeInfo& info_;
};

namespace detail {

template <class T>
constexpr uint32_t hookBitsOf() {
    uint32_t b = 0;
    if (!std::is_same_v<decltype(&T::awake), void (Component::*)()>) b |= kHookAwake;
    if (!std::is_same_v<decltype(&T::onEnable), void (Component::*)()>) b |= kHookOnEnable;
    if (!std::is_same_v<decltype(&T::onDisable), void (Component::*)()>) b |= kHookOnDisable;
    if (!std::is_same_v<decltype(&T::start), void (Component::*)()>) b |= kHookStart;
    if (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) b |= kHookFixedUpdate;
    if (!std::is_same_v<decltype(&T::update), void (Component::*)()>) b |= kHookUpdate;
    if (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) b |= kHookLateUpdate;
    if (!std::is_same_v<decltype(&T::onDestroy), void (Component::*)()>) b |= kHookOnDestroy;
    if (!std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider&)>) b |= kHookTriggerEnter;
    if (!std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(Collider&)>) b |= kHookTriggerStay;
    if (!std::is_same_v<decltype(&T::onTriggerExit), void (Component::*)(Collider&)>) b |= kHookTriggerExit;
    if (!std::is_same_v<decltype(&T::onCollisionEnter), void (Component::*)(const Collision&)>)
        b |= kHookCollisionEnter;
    return b;
}

template <class T>
TypeInfo buildType() {
    TypeInfo info;
    info.name = T::kTypeName;
    if constexpr (!std::is_same_v<typename T::Super, Component>) {
        const TypeInfo& base = typeOf<typename T::Super>();
        info.base = &base;
        info.fields = base.fields;
        info.ops = base.ops;
    }
    info.hooks = hookBitsOf<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    if constexpr (requires { static_cast<void (*)(Describe<T>&)>(&T::describe); }) {
        Describe<T> d(info);
        T::describe(d);
    }
    return info;
}

}  // namespace detail

/// The description of component class T, built on first use.
template <class T>
const TypeInfo& typeOf() {
    static const TypeInfo info = detail::buildType<T>();
    return info;
}

/// Every component class by name: one explicit table, filled at start-up.
class TypeRegistry {
public:
    static TypeRegistry& instance();
    template <class T>
    void add() { add(typeOf<T>()); }
    /// Adding the same class again changes nothing; another class under a name
    /// already taken is refused with std::invalid_argument.
    void add(const TypeInfo& info);
    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;

private:
    std::map<std::string, const TypeInfo*, std::less<>> byName_;
};

/// Calls operation `op` of `c` with `arg` (ignored for operations without one).
/// False when the class has no such operation.
bool callOp(Component& c, std::string_view op, const Value& arg = {});

}  // namespace rc
