// GameObject: a named, tagged node of the scene hierarchy with a transform and
// an ordered list of components.
//
// Order over the hierarchy (one rule for everything): parents before children,
// children in their order, components in the order they were added. Creation,
// enable, start, disable and destroy hooks all follow it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace rc {

class World;
class GameObject;
struct TypeInfo;

/// Hears that a watched transform's world pose changed (the physics learns this way
/// which objects moved since its last step).
class TransformWatch {
public:
    virtual void poseChanged() = 0;

protected:
    ~TransformWatch() = default;
};

/// Position, rotation and scale of an object, local to its parent, with world getters/setters.
/// The world pose is kept once computed and recomputed only after a change of this
/// object or one above it (a change marks the subtree below it), so reading a pose
/// that has not changed costs nothing.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    GameObject& gameObject() const { return owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        invalidate();
    }
    void setLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        invalidate();
    }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        invalidate();
    }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& d) { setLocalRotation(quatFromEuler(d)); }

    Vec3 position() const { return world().position; }
    Quat rotation() const { return world().rotation; }
    Vec3 lossyScale() const { return world().scale; }
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& d) { setRotation(quatFromEuler(d)); }

    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 transformPoint(const Vec3& local) const;
    /// Moves by a world-space offset.
    void translate(const Vec3& delta) { setPosition(position() + delta); }
    /// Turns so that forward points at `target` (world), keeping world up.
    void lookAt(const Vec3& target);

    /// One watcher (or null): told when this world pose changes after it was last
    /// read, so a watcher reads the pose after each call to hear the next change.
    void setWatch(TransformWatch* watch) { watch_ = watch; }

private:
    friend class World;
    struct Pose {
        Vec3 position{0.f};
        Quat rotation{1.f, 0.f, 0.f, 0.f};
        Vec3 scale{1.f};
    };
    const Pose& world() const {
        if (stale_) refresh();
        return world_;
    }
    void refresh() const;
    /// Marks this pose and every pose below it to be recomputed. A stale pose has only
    /// stale poses below it, so marking stops at the first one already stale.
    void invalidate();

    GameObject& owner_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    mutable Pose world_;
    mutable bool stale_ = true;
    TransformWatch* watch_ = nullptr;
};

class GameObject : public Object {
public:
    /// Where an object lives: in the running scene, staged by a scene load that has
    /// not finished, or as a dormant template that never runs.
    enum class Placement { Scene, Staged, Asset };

    ~GameObject() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    Placement placement() const { return placement_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    /// Child at `index`, or null when there is none.
    GameObject* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    /// Re-parents (null: a root of its scene). Keeps the world pose when `worldPositionStays`.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    /// A descendant by a path of names separated by '/', active or not.
    GameObject* findChild(std::string_view path) const;
    bool isChildOf(const GameObject& ancestor) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    /// On this object or the nearest parent that has one.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;
    /// On this object or a descendant (depth first, in order).
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    /// First component whose class is `type` or derives from it.
    Component* getComponent(const TypeInfo& type) const;

    /// Adds a component; its creation hook runs at once when the object is active.
    template <class T>
    T& addComponent();
    Component& addComponent(const TypeInfo& type);

private:
    friend class World;
    friend class ObjectIndex;
    GameObject(World& world, std::string name, Placement placement);
    Component& attach(std::unique_ptr<Component> c);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool survives_ = false;
    bool removalQueued_ = false;
    Placement placement_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
    size_t slot_ = 0;  // index in the world's object list
    size_t siblingIndex_ = 0;  // index among its parent's children (or its placement's roots)
    size_t tagSlot_ = 0, nameSlot_ = 0;  // indices in the world's look-up buckets, while active
};

// ---- templates ----

template <class T>
T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_)
        if (T* t = getComponent<T>()) return t;
    for (GameObject* c : children_)
        if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (includeInactive || activeInHierarchy_)
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* c : children_) {
        auto sub = c->getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T& GameObject::addComponent() {
    return static_cast<T&>(attach(std::make_unique<T>()));
}

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace rc
