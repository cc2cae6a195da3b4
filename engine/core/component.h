// Components: the pieces of behaviour attached to a GameObject.
//
// A component defines only the hooks it needs; the engine reads at compile time
// which hooks a class overrides (see reflection.h) and lists the component only
// for those, so an undefined hook costs nothing per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component_pool.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace rc {

class World;
class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;
class CloneMap;

/// Bit per hook a component class overrides.
enum HookBits : uint32_t {
    kHookAwake = 1u << 0,
    kHookOnEnable = 1u << 1,
    kHookOnDisable = 1u << 2,
    kHookStart = 1u << 3,
    kHookFixedUpdate = 1u << 4,
    kHookUpdate = 1u << 5,
    kHookLateUpdate = 1u << 6,
    kHookOnDestroy = 1u << 7,
    kHookTriggerEnter = 1u << 8,
    kHookTriggerStay = 1u << 9,
    kHookTriggerExit = 1u << 10,
    kHookCollisionEnter = 1u << 11,
};

class Component : public Object {
public:
    ~Component() override = default;

    /// The class description (fields, operations, hooks); given by RC_COMPONENT.
    virtual const TypeInfo& type() const = 0;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    /// The own enabled flag; hooks run only while enabled and the object is active.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* getComponent() const;

    // ---- Hooks (override what you need) ----
    virtual void awake() {}        ///< once, when the object is first active in the hierarchy
    virtual void onEnable() {}     ///< on becoming active-and-enabled
    virtual void onDisable() {}    ///< on ceasing to be active-and-enabled
    virtual void start() {}        ///< once, before the first update, only while enabled
    virtual void fixedUpdate() {}  ///< every fixed step of 0.02 s of game time
    virtual void update() {}       ///< every frame
    virtual void lateUpdate() {}   ///< every frame, after all updates
    virtual void onDestroy() {}    ///< when the object is removed (only if it was ever created)
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}

    /// Copies state that is not a described field (called after the fields when a
    /// template is instantiated). References are remapped through `map`.
    virtual void cloneExtra(const Component& /*src*/, const CloneMap& /*map*/) {}

    // ---- Delayed calls of a described operation, counted in game time ----
    /// Runs operation `op` (no argument) after `delay` game seconds. It runs even when
    /// the object is inactive by then, and is dropped when the component is destroyed.
    void invoke(std::string_view op, double delay);
    void invokeRepeating(std::string_view op, double delay, double interval);
    void cancelInvoke(std::string_view op);
    void cancelInvoke();
    bool isInvoking(std::string_view op) const;

    // ---- Routines ----
    /// Starts a routine owned by this component; it runs at once to its first wait
    /// and stops when this component's object is deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);

private:
    friend class World;
    friend class GameObject;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;      // creation hook has run
    bool live_ = false;        // active in hierarchy and enabled
    bool started_ = false;     // start hook has run
    bool startQueued_ = false;
    int32_t hookSlot_[3] = {-1, -1, -1};  // index in the fixed/update/late lists
};

}  // namespace rc

/// Declares the class boilerplate of a component: its type description, its base
/// and its storage (components of one class side by side, see component_pool.h).
#define RC_COMPONENT(Class, BaseClass)                                                      \
public:                                                                                     \
    using Super = BaseClass;                                                                \
    static constexpr const char* kTypeName = #Class;                                       \
    static const ::rc::TypeInfo& staticType() { return ::rc::typeOf<Class>(); }             \
    const ::rc::TypeInfo& type() const override { return staticType(); }                    \
    static void* operator new(std::size_t size) { return ::rc::componentPool<Class>().allocate(size); } \
    static void operator delete(void* p, std::size_t size) noexcept {                       \
        ::rc::componentPool<Class>().release(p, size);                                      \
    }                                                                                       \
                                                                                            \
public:
