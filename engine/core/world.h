// The World: every object of the running game, the frame loop and the services.
//
// One frame (World::step), in this order:
//   1. fixed steps that the scaled time owes (at most Time::kMaximumFixedSteps),
//      each: fixed-step hooks, physics step, contact hooks;
//   2. start hooks of components that have not started, then updates;
//   3. web requests advance, then delayed calls and routine waits that are due;
//   4. late updates;
//   5. end of frame: removals that are due, then a requested scene load.
//
// Lists are never changed while walked: a walk covers what was listed when it
// began, and objects are only freed at the end of the frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/frame_profiler.h"
#include "engine/core/game_object.h"
#include "engine/core/object_index.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"

namespace rc {

class Log;
class Store;
class AppServices;
class Physics;
class WebRequests;

/// Remaps references from a template tree to its copy.
class CloneMap {
public:
    void add(const Object* from, Object* to) {
        map_.emplace_back(from, to);
        sorted_ = false;
    }
    /// The copy of `o` when it lies inside the template, else `o` itself.
    Object* map(Object* o) const;
    Value remap(const Value& v) const;

private:
    // Sorted by source on the first look-up after an add: a copy remaps a reference
    // per field, and a list walk per reference made big templates quadratic. (A hash
    // map's node per entry cost more than the walk on small templates.)
    mutable std::vector<std::pair<const Object*, Object*>> map_;
    mutable bool sorted_ = true;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- services ----
    Log& log() { return *log_; }
    Store& store() { return *store_; }
    void setStore(std::unique_ptr<Store> store);
    AppServices& app() { return *app_; }
    Physics& physics() { return *physics_; }
    /// Web requests, advanced once per frame just before due routines run.
    WebRequests& web() { return *web_; }
    SceneManager& scenes() { return scenes_; }
    Scheduler& scheduler() { return scheduler_; }
    /// Time per phase of the frame, while switched on.
    FrameProfiler& profiler() { return profiler_; }
    /// A service of a higher layer (a kit), one per class: made as S(World&) on first
    /// use, destroyed with the world after its objects.
    template <class S>
    S& service();

    // ---- time ----
    const Time& time() const { return time_; }
    double timeScale() const { return time_.timeScale; }
    /// Negative scales count as 0. A scale that is not a finite number or is above
    /// Time::kMaximumTimeScale is refused with a log line (the scale stays): false.
    bool setTimeScale(double scale);
    /// Why `scale` would be refused, or empty when it is accepted.
    static std::string timeScaleError(double scale);

    // ---- objects ----
    /// A new active object in the running scene (or in a scene being loaded).
    GameObject& createObject(std::string name = "GameObject", GameObject* parent = nullptr);
    /// A dormant object that never runs: the root (or part) of a template.
    GameObject& createAsset(std::string name, GameObject* parent = nullptr);
    /// Frees a dormant tree at once (a template that failed to load); no hooks run.
    /// Objects that are not assets are left alone.
    void discardAsset(GameObject& asset);
    /// Removes the object (and its children) at the end of the frame, or after
    /// `delay` game seconds. A template (dormant object) is refused with a log line:
    /// every later copy of it would be lost.
    void destroy(GameObject& object, double delay = 0);
    void destroy(Component& component);
    /// The object's root survives scene loads from now on.
    void dontDestroyOnLoad(GameObject& object);

    /// Roots of the running scene, survivors first, in order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// First active object with that name; a '/' path walks down from a root.
    /// Look-ups by name and tag come from an index of the active objects and cost
    /// what they return; results are in the order of forEachObject.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    size_t countWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent() const;  ///< first on an active object, enabled or not
    template <class T>
    std::vector<T*> findComponents() const;
    /// Depth-first over the running scene in order; `fn` returns false to stop.
    void forEachObject(const std::function<bool(GameObject&)>& fn, bool activeOnly = true) const;

    /// Copies `original` (a template root or any object) with its components and
    /// field values; references inside the original are remapped to the copy.
    GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);

    // ---- the frame ----
    void step(double realDelta);
    /// Components currently listed for a per-frame update (for benchmarks and tests).
    size_t updateListSize() const { return updates_.size(); }
    size_t objectCount() const { return objects_.size(); }
    /// Grows each time an existing object is moved to another parent.
    uint64_t hierarchyMoves() const { return hierarchyMoves_; }
    /// Checks the world's bookkeeping (hierarchy, placements, activation, hook lists,
    /// handle slots): empty when sound, else one line per broken rule. For tests, after frames.
    std::string validate() const;

    // ---- UI, sound and sky state shared by their components ----
    GameObject* selectedObject() const { return selected_.get(); }
    void setSelectedObject(GameObject* o) { selected_ = o; }
    float masterVolume = 1.f;
    MaterialRef sky;

    /// Scene loading (SceneManager, the content check): build the scene's objects
    /// staged, then swap.
    bool loadSceneNow(const std::string& name, const SceneManager::Builder& build);

private:
    friend class GameObject;
    friend class Component;
    // Rounds of a chain that could run for ever (destroy hooks queueing removals, or
    // creating objects during an unload) before it is cut with a log line.
    static constexpr int kMaximumRounds = 64;
    void refreshActive(GameObject& o);
    void setComponentEnabled(Component& c, bool on);
    void componentAdded(Component& c);
    void reparent(GameObject& o, GameObject* parent);
    /// Lists `o` under `parent` (or among the roots of its placement); `o` is in no list.
    void attach(GameObject& o, GameObject* parent);
    /// Takes `o` out of the list of its parent's children (or of its placement's roots).
    void detach(GameObject& o);
    static void append(std::vector<GameObject*>& list, GameObject& o);
    static void unlist(std::vector<GameObject*>& list, GameObject& o);
    GameObject& make(std::string name, GameObject* parent, GameObject::Placement placement);
    void goLive(Component& c);
    void goDead(Component& c);
    void listHooks(Component& c);
    void unlistHooks(Component& c);
    void runFixedSteps();
    void runStarts();
    /// The hook is a constant of each walk, so each call is a plain virtual call.
    template <void (Component::*Hook)()>
    void runList(std::vector<Component*>& list);
    void endOfFrame();
    void removeDue();
    void removeNow(GameObject& o);
    void destroyTree(GameObject& o);
    static void runDestroyHook(Component& c);
    void freeTree(GameObject& o);
    void compact(std::vector<Component*>& list, int slotIndex);
    static void setPlacement(GameObject& o, GameObject::Placement p);
    GameObject& cloneTree(const GameObject& src, GameObject* parent, CloneMap& map,
                          std::vector<std::pair<const Component*, Component*>>& pairs);

    std::unique_ptr<Log> log_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<AppServices> app_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<WebRequests> web_;
    SceneManager scenes_;
    Scheduler scheduler_;
    FrameProfiler profiler_;
    Time time_;
    double fixedAccumulator_ = 0;
    uint64_t hierarchyMoves_ = 0;

    std::vector<std::unique_ptr<GameObject>> objects_;  // owner of every object
    std::vector<GameObject*> roots_;                    // running scene, in order
    std::vector<GameObject*> staged_;                   // roots of a scene being loaded
    ObjectIndex index_;                                 // active objects by tag and name
    bool staging_ = false;
    std::vector<Component*> fixed_, updates_, lates_;   // listed hooks
    bool dirtyLists_ = false;
    std::vector<Ref<Component>> pendingStart_;
    struct Removal {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };
    std::vector<Removal> removals_;
    Ref<GameObject> selected_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;  // outlive the objects
};

template <class S>
S& World::service() {
    for (auto& [type, held] : services_)
        if (type == typeid(S)) return *static_cast<S*>(held.get());
    auto made = std::make_shared<S>(*this);
    S& service = *made;
    services_.emplace_back(typeid(S), std::move(made));
    return service;
}

template <class T>
T* World::findComponent() const {
    T* found = nullptr;
    forEachObject([&](GameObject& o) {
        found = o.getComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> World::findComponents() const {
    std::vector<T*> out;
    forEachObject([&](GameObject& o) {
        for (T* t : o.getComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

}  // namespace rc
