#include "engine/core/world.h"

#include <algorithm>
#include <functional>

#include "engine/physics/physics.h"
#include "engine/services/app_services.h"
#include "engine/services/log.h"
#include "engine/store/store.h"

namespace rc {

// ---- CloneMap ----

Object* CloneMap::map(Object* o) const {
    constexpr auto bySource = [](const auto& entry, const Object* key) {
        return std::less<const Object*>{}(entry.first, key);
    };
    if (!sorted_) {
        std::sort(map_.begin(), map_.end(),
                  [](const auto& a, const auto& b) { return std::less<const Object*>{}(a.first, b.first); });
        sorted_ = true;
    }
    const auto it = std::lower_bound(map_.begin(), map_.end(), o, bySource);
    return it != map_.end() && it->first == o ? it->second : o;
}

Value CloneMap::remap(const Value& v) const {
    if (auto* r = std::get_if<Ref<GameObject>>(&v.data))
        return Value(Ref<GameObject>(static_cast<GameObject*>(map(r->get()))));
    if (auto* r = std::get_if<Ref<Component>>(&v.data))
        return Value(Ref<Component>(static_cast<Component*>(map(r->get()))));
    if (auto* list = std::get_if<ValueList>(&v.data)) {
        ValueList out;
        out.reserve(list->size());
        for (const Value& e : *list) out.push_back(remap(e));
        return Value(std::move(out));
    }
    return v;
}

// ---- construction ----

World::World()
    : log_(std::make_unique<Log>()),
      store_(std::make_unique<MemoryStore>()),
      app_(std::make_unique<AppServices>(*log_, std::make_unique<RecordingLinkOpener>())),
      physics_(std::make_unique<Physics>(*this)),
      scenes_(*this) {}

World::~World() {
    // Routine frames may refer to their components: end them first.
    for (auto& o : objects_)
        for (auto& c : o->components_) scheduler_.stopRoutinesOf(*c);
    fixed_.clear();
    updates_.clear();
    lates_.clear();
    roots_.clear();
    staged_.clear();
    objects_.clear();
}

void World::setStore(std::unique_ptr<Store> store) {
    if (store) store_ = std::move(store);
}

// ---- objects ----

GameObject& World::make(std::string name, GameObject* parent, GameObject::Placement placement) {
    if (parent) placement = parent->placement_;
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), placement));
    GameObject& o = *owned;
    o.slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    attach(o, parent);  // a new object is in no list yet: no search for it, which would make a load quadratic
    refreshActive(o);
    return o;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    return make(std::move(name), parent, staging_ ? GameObject::Placement::Staged : GameObject::Placement::Scene);
}

GameObject& World::createAsset(std::string name, GameObject* parent) {
    return make(std::move(name), parent, GameObject::Placement::Asset);
}

void World::discardAsset(GameObject& asset) {
    if (asset.placement_ != GameObject::Placement::Asset) return;
    reparent(asset, nullptr);
    freeTree(asset);
}

void World::reparent(GameObject& o, GameObject* parent) {
    auto drop = [&o](std::vector<GameObject*>& list) { std::erase(list, &o); };
    if (o.parent_) drop(o.parent_->children_);
    else if (o.placement_ == GameObject::Placement::Scene) drop(roots_);
    else if (o.placement_ == GameObject::Placement::Staged) drop(staged_);
    attach(o, parent);
}

void World::attach(GameObject& o, GameObject* parent) {
    o.parent_ = parent;
    if (parent) parent->children_.push_back(&o);
    else if (o.placement_ == GameObject::Placement::Scene) roots_.push_back(&o);
    else if (o.placement_ == GameObject::Placement::Staged) staged_.push_back(&o);
}

void World::destroy(GameObject& object, double delay) {
    if (object.placement_ == GameObject::Placement::Asset) {
        log_->error("'" + object.name_ + "' is a template and is not destroyed; destroy its copy instead");
        return;
    }
    removals_.push_back({&object, nullptr, time_.time + (delay > 0 ? delay : 0)});
}

void World::destroy(Component& component) {
    if (component.object_->placement_ == GameObject::Placement::Asset) {
        log_->error(component.type().name + " on '" + component.object_->name_ +
                    "' belongs to a template and is not destroyed; destroy it on the copy instead");
        return;
    }
    removals_.push_back({nullptr, &component, time_.time});
}

void World::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    root->survives_ = true;
}

void World::forEachObject(const std::function<bool(GameObject&)>& fn, bool activeOnly) const {
    // Explicit stack: deep hierarchies must not exhaust the call stack.
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (activeOnly && !o->activeInHierarchy_) continue;
        if (!fn(*o)) return;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
}

GameObject* World::find(std::string_view nameOrPath) const {
    GameObject* found = nullptr;
    const size_t cut = nameOrPath.find('/');
    if (cut != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, cut);
        for (GameObject* r : roots_) {
            if (!r->activeInHierarchy_ || r->name_ != rootName) continue;
            GameObject* o = r->findChild(nameOrPath.substr(cut + 1));
            if (o && o->activeInHierarchy_) return o;
        }
        return nullptr;
    }
    forEachObject([&](GameObject& o) {
        if (o.name_ == nameOrPath) found = &o;
        return found == nullptr;
    });
    return found;
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        if (o.tag_ == tag) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& o) {
        if (o.tag_ == tag) out.push_back(&o);
        return true;
    });
    return out;
}

size_t World::countWithTag(std::string_view tag) const {
    size_t n = 0;
    forEachObject([&](GameObject& o) {
        n += o.tag_ == tag;
        return true;
    });
    return n;
}

// ---- activation and hook lists ----

void World::refreshActive(GameObject& o) {
    const bool want = o.activeSelf_ && !o.removalQueued_ && o.placement_ == GameObject::Placement::Scene &&
                      (!o.parent_ || o.parent_->activeInHierarchy_);
    if (want == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = want;
    const size_t n = o.components_.size();
    for (size_t i = 0; i < n && i < o.components_.size(); ++i) {
        if (o.activeInHierarchy_ != want) return;  // a hook flipped it again; that call went on
        Component& c = *o.components_[i];
        if (want) {
            goLive(c);
        } else {
            scheduler_.stopRoutinesOf(c);
            goDead(c);
        }
    }
    const std::vector<GameObject*> children = o.children_;
    for (GameObject* child : children) {
        if (o.activeInHierarchy_ != want) return;
        if (child->parent_ == &o) refreshActive(*child);
    }
}

void World::goLive(Component& c) {
    const uint32_t hooks = c.type().hooks;
    if (!c.awoken_) {
        c.awoken_ = true;
        if (hooks & kHookAwake) c.awake();
        if (!c.object_->activeInHierarchy_) return;
    }
    if (!c.enabled_ || c.live_) return;
    c.live_ = true;
    listHooks(c);
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
    if (hooks & kHookOnEnable) c.onEnable();
}

void World::goDead(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    unlistHooks(c);
    if (c.type().hooks & kHookOnDisable) c.onDisable();
}

void World::setComponentEnabled(Component& c, bool on) {
    if (!c.object_->activeInHierarchy_) return;
    if (on) goLive(c);
    else goDead(c);
}

void World::componentAdded(Component& c) {
    if (c.object_->activeInHierarchy_) goLive(c);
}

void World::listHooks(Component& c) {
    const uint32_t hooks = c.type().hooks;
    std::vector<Component*>* lists[3] = {&fixed_, &updates_, &lates_};
    const uint32_t bits[3] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate};
    for (int i = 0; i < 3; ++i) {
        if (!(hooks & bits[i])) continue;
        c.hookSlot_[i] = static_cast<int32_t>(lists[i]->size());
        lists[i]->push_back(&c);
    }
}

void World::unlistHooks(Component& c) {
    std::vector<Component*>* lists[3] = {&fixed_, &updates_, &lates_};
    for (int i = 0; i < 3; ++i) {
        if (c.hookSlot_[i] < 0) continue;
        (*lists[i])[static_cast<size_t>(c.hookSlot_[i])] = nullptr;
        c.hookSlot_[i] = -1;
        dirtyLists_ = true;
    }
}

void World::compact(std::vector<Component*>& list, int slotIndex) {
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->hookSlot_[slotIndex] = static_cast<int32_t>(i);
}

// ---- the frame ----

void World::step(double realDelta) {
    const double real = std::clamp(realDelta, 0.0, Time::kMaximumDelta);
    time_.unscaledDeltaTime = real;
    time_.unscaledTime += real;
    time_.deltaTime = real * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    scheduler_.setFrame(time_.frameCount);

    runFixedSteps();
    runStarts();
    runList(updates_, &Component::update);
    scheduler_.run(time_);
    runList(lates_, &Component::lateUpdate);
    endOfFrame();
}

void World::runFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    const double frameDelta = time_.deltaTime;
    // Fixed-step hooks read the step's length as their delta.
    time_.deltaTime = Time::kFixedStep;
    while (fixedAccumulator_ + 1e-9 >= Time::kFixedStep) {
        fixedAccumulator_ -= Time::kFixedStep;
        time_.fixedTime += Time::kFixedStep;
        ++time_.fixedStepCount;
        runList(fixed_, &Component::fixedUpdate);
        physics_->step(Time::kFixedStep);
    }
    time_.deltaTime = frameDelta;
}

void World::runStarts() {
    std::vector<Ref<Component>> due = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : due) {
        Component* c = ref.get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->live_) continue;  // queued again when it goes live
        c->started_ = true;
        if (c->type().hooks & kHookStart) c->start();
    }
}

void World::runList(std::vector<Component*>& list, void (Component::*hook)()) {
    const size_t n = list.size();  // what is listed during the walk waits for the next
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->started_) (c->*hook)();
    }
}

void World::endOfFrame() {
    // Removals may queue more (a destroy hook removing another object): go until none is due.
    for (int round = 0; round < 64; ++round) {
        // One pass that keeps the order of both parts (erasing each due entry in place
        // made a frame with many removals quadratic).
        const double now = time_.time + 1e-9;
        const auto firstDue =
            std::stable_partition(removals_.begin(), removals_.end(), [now](const Removal& r) { return r.due > now; });
        std::vector<Removal> due(std::make_move_iterator(firstDue), std::make_move_iterator(removals_.end()));
        removals_.erase(firstDue, removals_.end());
        if (due.empty()) break;
        for (Removal& r : due) {
            if (GameObject* o = r.object.get()) removeNow(*o);
            else if (Component* c = r.component.get()) {
                GameObject& owner = *c->object_;
                scheduler_.stopRoutinesOf(*c);
                goDead(*c);
                runDestroyHook(*c);
                std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
            }
        }
    }
    scenes_.performPending();
    if (dirtyLists_) {
        compact(fixed_, 0);
        compact(updates_, 1);
        compact(lates_, 2);
        dirtyLists_ = false;
    }
}

// Only a component that was ever created hears its destruction.
void World::runDestroyHook(Component& c) {
    if (c.awoken_ && (c.type().hooks & kHookOnDestroy)) c.onDestroy();
}

void World::removeNow(GameObject& o) {
    o.removalQueued_ = true;
    refreshActive(o);  // disable hooks over the tree, routines stopped
    destroyTree(o);
    reparent(o, nullptr);
    std::erase(roots_, &o);
    std::erase(staged_, &o);
    freeTree(o);
}

void World::destroyTree(GameObject& o) {
    const size_t n = o.components_.size();
    for (size_t i = 0; i < n && i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        runDestroyHook(c);
    }
    const std::vector<GameObject*> children = o.children_;
    for (GameObject* child : children)
        if (child->parent_ == &o) destroyTree(*child);
}

void World::freeTree(GameObject& o) {
    const std::vector<GameObject*> children = o.children_;
    for (GameObject* child : children) freeTree(*child);
    for (auto& c : o.components_) {
        scheduler_.stopRoutinesOf(*c);
        unlistHooks(*c);
    }
    const size_t slot = o.slot_;
    if (slot != objects_.size() - 1) {
        std::swap(objects_[slot], objects_.back());
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();  // frees o
}

// ---- scenes ----

void World::setPlacement(GameObject& o, GameObject::Placement p) {
    o.placement_ = p;
    for (GameObject* c : o.children_) setPlacement(*c, p);
}

bool World::loadSceneNow(const std::string& name, const SceneManager::Builder& build) {
    staging_ = true;
    staged_.clear();
    std::string error;
    bool ok = false;
    try {
        ok = build(*this, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    staging_ = false;
    std::vector<GameObject*> fresh = std::move(staged_);
    staged_.clear();
    if (!ok) {
        for (GameObject* r : fresh) freeTree(*r);
        log_->error("Scene '" + name + "' failed to load: " + error);
        return false;
    }
    // Unload. Destroy hooks may create objects (not marked to survive, so they go
    // too) or move one old root under another (freed with it): walk checked handles.
    for (int round = 0; round < 64; ++round) {
        std::vector<Ref<GameObject>> old;
        for (GameObject* r : roots_)
            if (!r->survives_) old.emplace_back(r);
        if (old.empty()) break;
        for (const Ref<GameObject>& ref : old)
            if (GameObject* r = ref.get(); r && !r->parent_ && !r->survives_) removeNow(*r);
    }
    for (GameObject* r : fresh) {
        setPlacement(*r, GameObject::Placement::Scene);
        roots_.push_back(r);
    }
    for (GameObject* r : fresh) refreshActive(*r);
    return true;
}

// ---- templates ----

GameObject& World::cloneTree(const GameObject& src, GameObject* parent, CloneMap& map,
                             std::vector<std::pair<const Component*, Component*>>& pairs) {
    GameObject& copy = make(src.name_, parent, GameObject::Placement::Asset);
    copy.tag_ = src.tag_;
    copy.activeSelf_ = src.activeSelf_;
    copy.transform_.setLocalPosition(src.transform_.localPosition());
    copy.transform_.setLocalRotation(src.transform_.localRotation());
    copy.transform_.setLocalScale(src.transform_.localScale());
    map.add(&src, &copy);
    for (auto& c : src.components_) {
        if (!c->type().create) continue;
        Component& cc = copy.attach(c->type().create());
        cc.enabled_ = c->enabled_;
        map.add(c.get(), &cc);
        pairs.emplace_back(c.get(), &cc);
    }
    for (GameObject* child : src.children_) cloneTree(*child, &copy, map, pairs);
    return copy;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    return instantiate(original, original.transform().position(), original.transform().rotation(), parent);
}

GameObject& World::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject& copy = cloneTree(original, nullptr, map, pairs);
    for (auto& [src, dst] : pairs) {
        for (const FieldInfo& f : src->type().fields) {
            std::string ignored;
            f.set(*dst, map.remap(f.get(*src)), ignored);
        }
        dst->cloneExtra(*src, map);
    }
    const auto placement = parent ? parent->placement_
                                  : (staging_ ? GameObject::Placement::Staged : GameObject::Placement::Scene);
    setPlacement(copy, placement);
    copy.parent_ = nullptr;
    reparent(copy, parent);
    copy.transform_.setPosition(position);
    copy.transform_.setRotation(rotation);
    refreshActive(copy);
    return copy;
}

}  // namespace rc
