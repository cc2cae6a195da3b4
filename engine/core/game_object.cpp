/*
 * Keeps world poses lazily and carries out hierarchy, naming and component changes on scene
 * objects. A local change marks this pose and those below it stale and tells their watchers; the
 * next read recomputes it from the parent's. Renaming, retagging, reparenting, activation and new
 * components involve the world where its index or active state depends on them.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace rc {

// ---- Transform ----

void Transform::refresh() const {
    if (const GameObject* p = owner_.parent()) {
        // Reading the parent's pose refreshes it first if stale, so the recursion climbs to the
        // nearest fresh ancestor. A local (1,0,0) under an unrotated parent at (10,0,0) with scale
        // 2 gives (12,0,0).
        const Pose& up = p->transform().world();
        world_.position = up.position + up.rotation * (up.scale * localPosition_);
        world_.rotation = glm::normalize(up.rotation * localRotation_);
        world_.scale = up.scale * localScale_;
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    stale_ = false;
}

void Transform::invalidate() {
    if (stale_) return;
    // Set before the watcher is told, so a pose read inside poseChanged is recomputed instead of
    // returning the old one.
    stale_ = true;
    if (watch_) watch_->poseChanged();
    // Explicit stack: deep hierarchies must not exhaust the call stack.
    std::vector<GameObject*> below(owner_.children().begin(), owner_.children().end());
    while (!below.empty()) {
        Transform& t = below.back()->transform();
        below.pop_back();
        if (t.stale_) continue;
        t.stale_ = true;
        if (t.watch_) t.watch_->poseChanged();
        below.insert(below.end(), t.owner_.children().begin(), t.owner_.children().end());
    }
}

static Vec3 safeDivide(const Vec3& v, const Vec3& s) {
    // An axis scaled to zero gives 0 instead of infinity or NaN: (4,6,5) by (2,3,0) gives (2,2,0).
    auto d = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

void Transform::setPosition(const Vec3& p) {
    const GameObject* parent = owner_.parent();
    if (!parent) {
        setLocalPosition(p);
        return;
    }
    const Transform& pt = parent->transform();
    // Undoes refresh in reverse order: offset, then rotation, then scale. World x 12 under a
    // parent at x 10 with scale 2 becomes local 1.
    setLocalPosition(safeDivide(glm::inverse(pt.rotation()) * (p - pt.position()), pt.lossyScale()));
}

void Transform::setRotation(const Quat& q) {
    const GameObject* parent = owner_.parent();
    setLocalRotation(parent ? glm::inverse(parent->transform().rotation()) * q : q);
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return position() + rotation() * (lossyScale() * local);
}

void Transform::lookAt(const Vec3& target) {
    const Vec3 dir = target - position();
    // A target at this very position gives no direction to normalize, so the rotation stays as it
    // was.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(glm::quatLookAtLH(glm::normalize(dir), Vec3{0, 1, 0}));
}

// ---- GameObject ----

GameObject::GameObject(World& world, std::string name, Placement placement)
    : world_(&world), name_(std::move(name)), placement_(placement) {}

GameObject::~GameObject() = default;

// While active in the hierarchy an object is listed for look-ups under its tag and name.
void GameObject::setName(std::string name) {
    if (activeInHierarchy_) world_->index_.rename(*this, std::move(name));
    else name_ = std::move(name);
}

void GameObject::setTag(std::string tag) {
    if (activeInHierarchy_) world_->index_.retag(*this, std::move(tag));
    else tag_ = std::move(tag);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->refreshActive(*this);
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->isChildOf(*this)) return;  // would make a cycle
    // Taken before the move, because afterwards the same local values are read against another
    // parent. Scale is not restored, so lossyScale may change.
    const Vec3 pos = transform_.position();
    const Quat rot = transform_.rotation();
    world_->reparent(*this, parent);
    ++world_->hierarchyMoves_;
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
    }
    world_->refreshActive(*this);
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        // For "arm/hand" the first pass matches "arm", the second "hand"; an empty path returns
        // this object. The first child with a matching name is followed without backtracking, so a
        // later "arm" that does hold "hand" is not tried.
        const size_t cut = path.find('/');
        const std::string_view part = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
        const GameObject* next = nullptr;
        for (GameObject* c : at->children_)
            if (c->name_ == part) { next = c; break; }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

Component* GameObject::getComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (c->type().isA(type)) return c.get();
    return nullptr;
}

Component& GameObject::addComponent(const TypeInfo& type) {
    return attach(type.create());
}

Component& GameObject::attach(std::unique_ptr<Component> c) {
    // The owner is set before componentAdded, so code run from there can already reach the object.
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->componentAdded(ref);
    return ref;
}

}  // namespace rc
