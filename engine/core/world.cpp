/*
 * Runs the game's objects frame by frame: it makes, lists, activates, copies and frees them, and
 * calls their components' hooks in a fixed order. step() advances the clocks, then runs fixed
 * steps, starts, updates, scheduled work and late updates; removals and a scene swap wait for
 * endOfFrame(). Activation is the hub: refreshActive() derives an object's state from its own
 * flags and its parent, updates the index and sends each component through goLive() or goDead(),
 * which keep the per-frame hook lists. Because those lists may be in the middle of a walk, entries
 * are nulled at once and squeezed out later. Scene loads and template copies are built dormant and
 * are activated once they are complete.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <unordered_set>

#include "engine/core/contract.h"

#include "engine/net/web_requests.h"
#include "engine/physics/physics.h"
#include "engine/services/app_services.h"
#include "engine/services/log.h"
#include "engine/store/store.h"

namespace rc {

// ---- CloneMap ----

Object* CloneMap::map(Object* o) const {
    // std::less gives a total order even for pointers into unrelated allocations, which a bare <
    // does not promise. The sort below has to use the same order, or the binary search would miss
    // entries.
    constexpr auto bySource = [](const auto& entry, const Object* key) {
        return std::less<const Object*>{}(entry.first, key);
    };
    if (!sorted_) {
        std::sort(map_.begin(), map_.end(),
                  [](const auto& a, const auto& b) { return std::less<const Object*>{}(a.first, b.first); });
        sorted_ = true;
    }
    // A source that was not copied, null included, comes back unchanged, so references that point
    // outside the template still name the same object in the copy.
    const auto it = std::lower_bound(map_.begin(), map_.end(), o, bySource);
    return it != map_.end() && it->first == o ? it->second : o;
}

// Rewrites object and component references, also inside nested lists, and returns other kinds of
// value as they are. The casts hold because cloneTree pairs objects with objects and components
// with components.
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
      web_(std::make_unique<WebRequests>(*log_)),
      scenes_(*this) {}

// Teardown runs no destroy hooks from here: routines end first, then the lists that point at
// objects are emptied, then the objects go.
World::~World() {
    // Routine frames may refer to their components: end them first.
    for (auto& o : objects_)
        for (auto& c : o->components_) scheduler_.stopRoutinesOf(*c);
    fixed_.clear();
    updates_.clear();
    lates_.clear();
    index_.clear();
    roots_.clear();
    staged_.clear();
    // Cleared by hand because members are destroyed in reverse order of declaration: services_,
    // declared last, would otherwise go before the objects that may still use it.
    objects_.clear();
}

void World::setStore(std::unique_ptr<Store> store) {
    // A null store is ignored and the current one stays, so store() has something to return.
    if (store) store_ = std::move(store);
}

// ---- objects ----

GameObject& World::make(std::string name, GameObject* parent, GameObject::Placement placement) {
    // The parent's placement wins over the one asked for, so that a tree has a single placement;
    // validate() reports a child that differs.
    if (parent) placement = parent->placement_;
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), placement));
    GameObject& o = *owned;
    // The index in objects_ is kept on the object so that freeTree can take it out without a
    // search.
    o.slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    // A new object is in no list yet: append it (reparent would first look for it
    // in the list of roots, which made creating many roots quadratic).
    attach(o, parent);
    // An object of the scene becomes active and indexed here, before the caller gets it. A staged
    // or asset object stays inactive, since refreshActive demands the Scene placement.
    refreshActive(o);
    return o;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    // While loadSceneNow runs its builder, new objects go to the staged roots, so the old scene
    // keeps its own list and the new objects stay dormant.
    return make(std::move(name), parent, staging_ ? GameObject::Placement::Staged : GameObject::Placement::Scene);
}

GameObject& World::createAsset(std::string name, GameObject* parent) {
    return make(std::move(name), parent, GameObject::Placement::Asset);
}

void World::discardAsset(GameObject& asset) {
    if (asset.placement_ != GameObject::Placement::Asset) return;
    // freeTree does not take the object out of its parent's list, so that link is cut first. An
    // asset without a parent belongs to no list.
    reparent(asset, nullptr);
    freeTree(asset);
}

// Changes the lists, the parent link and the cached pose. Placement and the active flags are not
// touched here.
void World::reparent(GameObject& o, GameObject* parent) {
    RC_CONTRACT(parent != &o && !(parent && parent->isChildOf(o)), "an object moved under itself");
    RC_CONTRACT(!parent || parent->world_ == this, "an object moved under an object of another world");
    // detach finds the list to leave through the old parent_, so it has to run before attach
    // overwrites it.
    detach(o);
    attach(o, parent);
}

void World::attach(GameObject& o, GameObject* parent) {
    o.parent_ = parent;
    if (parent) append(parent->children_, o);
    else if (o.placement_ == GameObject::Placement::Scene) append(roots_, o);
    else if (o.placement_ == GameObject::Placement::Staged) append(staged_, o);
    // The world pose depends on the parent, so one cached under the old parent no longer holds.
    o.transform_.invalidate();
}

// Leaves parent_ and siblingIndex_ as they were; the caller then attaches the object elsewhere or
// clears the link itself.
void World::detach(GameObject& o) {
    if (o.parent_) unlist(o.parent_->children_, o);
    else if (o.placement_ == GameObject::Placement::Scene) unlist(roots_, o);
    else if (o.placement_ == GameObject::Placement::Staged) unlist(staged_, o);
}

// Each object knows its place among its siblings: look-ups sort by it, and taking an
// object out needs no search.
void World::append(std::vector<GameObject*>& list, GameObject& o) {
    o.siblingIndex_ = list.size();
    list.push_back(&o);
}

void World::unlist(std::vector<GameObject*>& list, GameObject& o) {
    size_t at = o.siblingIndex_;
    RC_CONTRACT(at < list.size() && list[at] == &o, "an object's place among its siblings is stale");
    // Without a match the list is left alone, since erasing at a stale index would drop some other
    // object.
    if (at >= list.size() || list[at] != &o) return;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    // The siblings behind the gap moved down by one. With five entries and the one at 1 taken out,
    // those at 2, 3 and 4 are renumbered 1, 2 and 3.
    for (; at < list.size(); ++at) list[at]->siblingIndex_ = at;
}

void World::destroy(GameObject& object, double delay) {
    if (object.placement_ == GameObject::Placement::Asset) {
        log_->error("'" + object.name_ + "' is a template and is not destroyed; destroy its copy instead");
        return;
    }
    // A negative delay counts as none, and an entry due now goes at the next end of frame, even at
    // time scale 0. Queueing the same object twice does no harm: the handle of the second entry
    // finds nothing once the object is freed.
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
    // The mark goes on the root because a scene load looks at the flags of roots alone and removes
    // whole trees.
    root->survives_ = true;
}

void World::forEachObject(const std::function<bool(GameObject&)>& fn, bool activeOnly) const {
    // Explicit stack: deep hierarchies must not exhaust the call stack.
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    // The stack is filled in reverse so that the first sibling is popped first: roots A and B,
    // with C and D under A, are visited as A, C, D, B.
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Skipping an inactive object skips its whole subtree as well, which is right because
        // nothing below it can be active.
        if (activeOnly && !o->activeInHierarchy_) continue;
        if (!fn(*o)) return;
        // Children are read after the call, so those that fn has just added under this object are
        // visited too.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
}

GameObject* World::find(std::string_view nameOrPath) const {
    const size_t cut = nameOrPath.find('/');
    if (cut == std::string_view::npos) return index_.firstWithName(nameOrPath);
    // For "A/B/C" each active root named A is asked for its child path "B/C". Several roots may
    // share the name, so a miss under one moves on to the next.
    for (GameObject* r : index_.allWithName(nameOrPath.substr(0, cut))) {
        if (r->parent_) continue;
        GameObject* o = r->findChild(nameOrPath.substr(cut + 1));
        if (o && o->activeInHierarchy_) return o;
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const { return index_.firstWithTag(tag); }

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const { return index_.allWithTag(tag); }

size_t World::countWithTag(std::string_view tag) const { return index_.countWithTag(tag); }

// ---- activation and hook lists ----

void World::refreshActive(GameObject& o) {
    // Removal overrides the object's own flag, so a hook that switches a dying object back on
    // cannot revive it. validate() repeats this rule, and the two must change together.
    const bool want = o.activeSelf_ && !o.removalQueued_ && o.placement_ == GameObject::Placement::Scene &&
                      (!o.parent_ || o.parent_->activeInHierarchy_);
    // The children's state follows from this one, so when it has not changed there is nothing to
    // do below either.
    if (want == o.activeInHierarchy_) return;
    // The flag and the index change before any hook runs, so hooks that look objects up find the
    // new state.
    o.activeInHierarchy_ = want;
    if (want) index_.add(o);
    else index_.remove(o);
    // The count is taken once because a component added by a hook goes through componentAdded,
    // which already sees the new flag. The second bound in the loop covers hooks that shrink the
    // list.
    const size_t n = o.components_.size();
    for (size_t i = 0; i < n && i < o.components_.size(); ++i) {
        if (o.activeInHierarchy_ != want) return;  // a hook flipped it again; that call went on
        Component& c = *o.components_[i];
        if (want) {
            goLive(c);
        } else {
            // Done apart from goDead, which returns early for a disabled component although that
            // one may still have routines running.
            scheduler_.stopRoutinesOf(c);
            goDead(c);
        }
    }
    // Walks a copy, as hooks may add, remove or move children. The parent check below skips a
    // child that has been moved away meanwhile.
    const std::vector<GameObject*> children = o.children_;
    for (GameObject* child : children) {
        if (o.activeInHierarchy_ != want) return;
        if (child->parent_ == &o) refreshActive(*child);
    }
}

// Wakes the component once, on the first activation of its object and even if it is disabled. If
// it is enabled, it is then listed for its per-frame hooks, queued for its start and told that it
// is enabled.
void World::goLive(Component& c) {
    const uint32_t hooks = c.type().hooks;
    if (!c.awoken_) {
        // Set before the call, so that a hook which toggles the object and comes back here does
        // not wake the component a second time.
        c.awoken_ = true;
        if (hooks & kHookAwake) c.awake();
        // The wake hook may have switched its own object off, in which case the component must not
        // go live.
        if (!c.object_->activeInHierarchy_) return;
    }
    // Tested after the wake hook, which may have disabled the component or already brought it live
    // through a nested call.
    if (!c.enabled_ || c.live_) return;
    // Live and listed before onEnable runs, so that a component which disables itself in that hook
    // is fully undone by goDead.
    c.live_ = true;
    listHooks(c);
    // startQueued_ keeps one entry per component however often it is toggled before runStarts
    // comes round.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
    if (hooks & kHookOnEnable) c.onEnable();
}

// A queued start is left in pendingStart_; runStarts drops it if the component is not live by
// then.
void World::goDead(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    unlistHooks(c);
    if (c.type().hooks & kHookOnDisable) c.onDisable();
}

// On an inactive object there is nothing to do now, since goLive reads enabled_ on activation. For
// the same reason enabled_ has to be set before this is called to switch a component on.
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
    // The order fixed, update, late is the index into hookSlot_. unlistHooks, endOfFrame and
    // validate() rely on the same order.
    std::vector<Component*>* lists[3] = {&fixed_, &updates_, &lates_};
    const uint32_t bits[3] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate};
    for (int i = 0; i < 3; ++i) {
        if (!(hooks & bits[i])) continue;
        RC_CONTRACT(c.hookSlot_[i] < 0, "a component listed twice for a per-frame hook");
        c.hookSlot_[i] = static_cast<int32_t>(lists[i]->size());
        lists[i]->push_back(&c);
    }
}

void World::unlistHooks(Component& c) {
    std::vector<Component*>* lists[3] = {&fixed_, &updates_, &lates_};
    for (int i = 0; i < 3; ++i) {
        // A negative slot means not listed, so a second call is harmless; freeTree makes one for
        // components that goDead has already taken out.
        if (c.hookSlot_[i] < 0) continue;
        RC_CONTRACT(static_cast<size_t>(c.hookSlot_[i]) < lists[i]->size() &&
                        (*lists[i])[static_cast<size_t>(c.hookSlot_[i])] == &c,
                    "a component's hook slot names another entry");
        (*lists[i])[static_cast<size_t>(c.hookSlot_[i])] = nullptr;
        // The entry becomes null instead of being erased: erasing would shift the later ones under
        // a running walk and make their stored slots wrong.
        c.hookSlot_[i] = -1;
        dirtyLists_ = true;
    }
}

// Order is kept and slots are renumbered: in [a, null, b], b moves from 2 to 1. This may run only
// while no walk over the list is in progress.
void World::compact(std::vector<Component*>& list, int slotIndex) {
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->hookSlot_[slotIndex] = static_cast<int32_t>(i);
}

// ---- the frame ----

bool World::setTimeScale(double scale) {
    if (std::string why = timeScaleError(scale); !why.empty()) {
        log_->error(why);
        return false;
    }
    // Negative scales pass the check above and are stored as 0, so game time can stop but not run
    // backwards.
    time_.timeScale = scale > 0 ? scale : 0;
    return true;
}

std::string World::timeScaleError(double scale) {
    if (std::isfinite(scale) && scale <= Time::kMaximumTimeScale) return {};
    std::ostringstream why;
    why << "time scale " << scale << " refused: give a number from 0 to " << Time::kMaximumTimeScale;
    return why.str();
}

// A frame of 0.5 real seconds is cut to 1/3, and at time scale 2 it adds about 0.667 game seconds.
// Positive infinity counts as the cap, negative infinity as zero.
void World::step(double realDelta) {
    // A delta that is not a number would poison every clock from here on: it counts as none.
    const double real = std::isfinite(realDelta) ? std::clamp(realDelta, 0.0, Time::kMaximumDelta)
                                                 : (realDelta > 0 ? Time::kMaximumDelta : 0.0);
    time_.unscaledDeltaTime = real;
    time_.unscaledTime += real;
    time_.deltaTime = real * time_.timeScale;
    // The clocks move before any hook is called, so the whole frame sees the same game time.
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    scheduler_.setFrame(time_.frameCount);

    using Phase = FrameProfiler::Phase;
    const FrameProfiler::Scope frame(profiler_, Phase::Frame);
    runFixedSteps();
    {
        const FrameProfiler::Scope phase(profiler_, Phase::StartsAndUpdates);
        // Starts come before updates, so a component has its first update in the frame it starts.
        // One created during the updates of frame N starts in N+1, and its first fixed step can
        // come in N+2 at the earliest.
        runStarts();
        runList<&Component::update>(updates_);
    }
    web_->poll();
    {
        const FrameProfiler::Scope phase(profiler_, Phase::Scheduled);
        scheduler_.run(time_);
    }
    {
        const FrameProfiler::Scope phase(profiler_, Phase::LateUpdates);
        runList<&Component::lateUpdate>(lates_);
    }
    endOfFrame();
}

void World::runFixedSteps() {
    using Phase = FrameProfiler::Phase;
    const FrameProfiler::Scope all(profiler_, Phase::FixedSteps);
    // What is left after whole steps is carried over: a delta of 0.05 runs two steps and keeps
    // 0.01, and the next 0.05 makes 0.06 and runs three.
    fixedAccumulator_ += time_.deltaTime;
    const double frameDelta = time_.deltaTime;
    // Fixed-step hooks read the step's length as their delta.
    time_.deltaTime = Time::kFixedStep;
    for (int steps = 0; fixedAccumulator_ + Time::kSlack >= Time::kFixedStep; ++steps) {
        // Reached only if another step is still owed after the hundredth, so a backlog of exactly
        // 100 steps brings no warning.
        if (steps == Time::kMaximumFixedSteps) {
            std::ostringstream line;
            line << "Frame owed more than " << steps << " fixed steps: ran " << steps << ", dropped "
                 << fixedAccumulator_ << " s of fixed time behind";
            log_->warning(line.str());
            fixedAccumulator_ = 0;
            break;
        }
        // A step granted by kSlack can leave the sum a hair below zero; the next frame's delta
        // makes that up.
        fixedAccumulator_ -= Time::kFixedStep;
        time_.fixedTime += Time::kFixedStep;
        ++time_.fixedStepCount;
        {
            const FrameProfiler::Scope phase(profiler_, Phase::FixedHooks);
            runList<&Component::fixedUpdate>(fixed_);
        }
        {
            const FrameProfiler::Scope phase(profiler_, Phase::Physics);
            physics_->step(Time::kFixedStep);
        }
        const FrameProfiler::Scope phase(profiler_, Phase::Contacts);
        physics_->dispatchContacts();
    }
    // Updates and late updates must read the frame's own delta again, not the step's.
    time_.deltaTime = frameDelta;
}

void World::runStarts() {
    // The queue is taken out first, so components that go live inside a start hook are queued for
    // the next frame and this loop does not grow.
    std::vector<Ref<Component>> due = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : due) {
        Component* c = ref.get();
        if (!c) continue;
        // Cleared even if the start is skipped below; otherwise goLive would take the component
        // for queued and it would not start at all.
        c->startQueued_ = false;
        if (c->started_ || !c->live_) continue;  // queued again when it goes live
        // Set before the hook, so that switching the component off and on inside it does not queue
        // another start.
        c->started_ = true;
        if (c->type().hooks & kHookStart) c->start();
    }
}

template <void (Component::*Hook)()>
void World::runList(std::vector<Component*>& list) {
    const size_t n = list.size();  // what is listed during the walk waits for the next
    for (size_t i = 0; i < n; ++i) {
        // Read by index each time, because a hook may list more components and make the vector
        // reallocate. Null marks one unlisted during this frame, and one that has not started is
        // passed over.
        Component* c = list[i];
        if (c && c->started_) (c->*Hook)();
    }
}

void World::endOfFrame() {
    removeDue();
    {
        const FrameProfiler::Scope phase(profiler_, FrameProfiler::Phase::SceneLoad);
        scenes_.performPending();
    }
    // Comes last because removals and the scene load null more entries, and no walk over the lists
    // is running any more.
    if (dirtyLists_) {
        compact(fixed_, 0);
        compact(updates_, 1);
        compact(lates_, 2);
        dirtyLists_ = false;
    }
}

void World::removeDue() {
    const FrameProfiler::Scope phase(profiler_, FrameProfiler::Phase::Removals);
    // Removals may queue more (a destroy hook removing another object): go until none
    // is due, or give up on a chain that never ends (what is left goes next frame).
    for (int round = 0;; ++round) {
        if (round == kMaximumRounds) {
            log_->warning("Removals still queued after " + std::to_string(kMaximumRounds) +
                          " rounds (destroy hooks keep removing); the rest wait for the next frame");
            break;
        }
        // One pass that keeps the order of both parts (erasing each due entry in place
        // made a frame with many removals quadratic).
        const double now = time_.time + Time::kSlack;
        // Entries still waiting move to the front and due ones to the back, each in queueing
        // order: at time 2, dues of 1, 5 and 2 leave 5 waiting and take 1, then 2.
        const auto firstDue =
            std::stable_partition(removals_.begin(), removals_.end(), [now](const Removal& r) { return r.due > now; });
        std::vector<Removal> due(std::make_move_iterator(firstDue), std::make_move_iterator(removals_.end()));
        // Due entries are out of the queue before any hook runs, since a hook that destroys
        // something appends to this same vector.
        removals_.erase(firstDue, removals_.end());
        if (due.empty()) break;
        for (Removal& r : due) {
            // Both handles may be empty by now, if an earlier entry of the pass freed the target;
            // the entry then does nothing.
            if (GameObject* o = r.object.get()) removeNow(*o);
            else if (Component* c = r.component.get()) {
                GameObject& owner = *c->object_;
                scheduler_.stopRoutinesOf(*c);
                goDead(*c);
                runDestroyHook(*c);
                // Found by address after the hooks, which may have changed the owner's component
                // list and with it any index taken earlier.
                std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
            }
        }
    }
}

// Only a component that was ever created hears its destruction.
void World::runDestroyHook(Component& c) {
    if (c.awoken_ && (c.type().hooks & kHookOnDestroy)) c.onDestroy();
}

void World::removeNow(GameObject& o) {
    // Forces the tree inactive whatever its own flags say, and keeps it so while the hooks below
    // run.
    o.removalQueued_ = true;
    refreshActive(o);  // disable hooks over the tree, routines stopped
    // Runs while the whole tree is still allocated and linked, so a destroy hook can still reach
    // its parent, children and siblings. Freeing comes last.
    destroyTree(o);
    detach(o);
    o.parent_ = nullptr;
    freeTree(o);
}

// Hooks run on a parent before its children. A child that a hook has moved elsewhere is passed
// over and so outlives this tree.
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

// Frees children before their parent and runs no hooks. The caller must already have taken the top
// object out of any list that holds it.
void World::freeTree(GameObject& o) {
    const std::vector<GameObject*> children = o.children_;
    for (GameObject* child : children) freeTree(*child);
    for (auto& c : o.components_) {
        scheduler_.stopRoutinesOf(*c);
        unlistHooks(*c);
    }
    const size_t slot = o.slot_;
    // The last object fills the gap, so nothing else shifts: freeing slot 2 of five moves the
    // object at 4 to 2. The order of objects_ therefore says nothing about age or hierarchy.
    if (slot != objects_.size() - 1) {
        std::swap(objects_[slot], objects_.back());
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();  // frees o
}

// ---- contract checks ----

std::string World::validate() const {
    std::ostringstream out;
    auto name = [](const GameObject& o) { return "'" + o.name_ + "'"; };
    // Collected first so that pointers found in lists can be checked against it before they are
    // followed; a stale one would otherwise be read after its object was freed.
    std::unordered_set<const GameObject*> known;
    for (size_t i = 0; i < objects_.size(); ++i) {
        const GameObject& o = *objects_[i];
        known.insert(&o);
        if (o.slot_ != i) out << name(o) << ": slot " << o.slot_ << " but listed at " << i << "\n";
        if (o.world_ != this) out << name(o) << ": belongs to another world\n";
        if (HandleTable::lookup(o.handleId()) != &o) out << name(o) << ": its handle names another object\n";
    }
    auto listedOnce = [&](const std::vector<GameObject*>& list, const char* what) {
        std::unordered_set<const GameObject*> seen;
        for (size_t i = 0; i < list.size(); ++i) {
            const GameObject* o = list[i];
            if (!known.count(o)) out << what << ": an object that is not in the world\n";
            else if (!seen.insert(o).second) out << what << ": " << name(*o) << " listed twice\n";
            else if (o->siblingIndex_ != i) out << what << ": " << name(*o) << " at " << i << " thinks it is at " << o->siblingIndex_ << "\n";
        }
    };
    listedOnce(roots_, "roots");
    listedOnce(staged_, "staged roots");
    for (const GameObject* r : roots_)
        if (known.count(r) && (r->parent_ || r->placement_ != GameObject::Placement::Scene))
            out << name(*r) << ": listed as a root of the scene but has a parent or is not in the scene\n";
    for (const auto& owned : objects_) {
        const GameObject& o = *owned;
        listedOnce(o.children_, "children");
        for (const GameObject* c : o.children_)
            if (known.count(c) && c->parent_ != &o) out << name(*c) << ": listed under " << name(o) << " but its parent differs\n";
        if (const GameObject* p = o.parent_) {
            if (!known.count(p)) {
                out << name(o) << ": parent not in the world\n";
                continue;
            }
            if (std::count(p->children_.begin(), p->children_.end(), &o) != 1)
                out << name(o) << ": not listed once among its parent's children\n";
            if (p->placement_ != o.placement_) out << name(o) << ": placed otherwise than its parent\n";
            size_t depth = 0;
            // A sound chain of parents is no longer than the number of objects, so the count ends
            // the walk on a ring: with three objects, a fourth step proves one.
            for (const GameObject* a = p; a && depth <= objects_.size(); a = a->parent_) ++depth;
            if (depth > objects_.size()) out << name(o) << ": its parents form a ring\n";
        } else if (o.placement_ == GameObject::Placement::Scene &&
                   std::count(roots_.begin(), roots_.end(), &o) != 1) {
            out << name(o) << ": a root of the scene not listed once among the roots\n";
        }
        // A fresh world pose is derived from the parent's, so a stale parent must mean stale
        // children.
        if (o.parent_ && !o.transform_.stale_ && o.parent_->transform_.stale_)
            out << name(o) << ": world pose kept while its parent's is stale\n";
        const bool active = o.activeSelf_ && !o.removalQueued_ && o.placement_ == GameObject::Placement::Scene &&
                            (!o.parent_ || o.parent_->activeInHierarchy_);
        if (active != o.activeInHierarchy_) out << name(o) << ": active in hierarchy is stale\n";
        for (const auto& c : o.components_) {
            if (c->object_ != &o) out << name(o) << ": a component that names another object\n";
            if (c->live_ != (o.activeInHierarchy_ && c->enabled_ && c->awoken_))
                out << name(o) << ": " << c->type().name << " live flag is stale\n";
        }
    }
    std::vector<const GameObject*> active;
    for (const auto& o : objects_)
        if (o->activeInHierarchy_) active.push_back(o.get());
    out << index_.validate(active);
    const std::vector<Component*>* lists[3] = {&fixed_, &updates_, &lates_};
    const uint32_t bits[3] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate};
    for (int i = 0; i < 3; ++i) {
        size_t listed = 0;
        for (size_t at = 0; at < lists[i]->size(); ++at) {
            const Component* c = (*lists[i])[at];
            if (!c) continue;
            ++listed;
            if (c->hookSlot_[i] != static_cast<int32_t>(at) || !c->live_ || !(c->type().hooks & bits[i]))
                out << c->type().name << " on " << name(*c->object_) << ": hook list entry " << i << " is stale\n";
        }
        size_t due = 0;
        for (const auto& o : objects_)
            for (const auto& c : o->components_) due += c->live_ && (c->type().hooks & bits[i]);
        // The loop above checks each entry, and the count finds the reverse case of a live
        // component that is missing from its list. Null entries are not counted.
        if (due != listed) out << "hook list " << i << ": " << listed << " listed, " << due << " live\n";
    }
    return out.str();
}

// ---- scenes ----

void World::setPlacement(GameObject& o, GameObject::Placement p) {
    // Sets the flag alone. The caller still has to list the root and refresh its activation.
    o.placement_ = p;
    for (GameObject* c : o.children_) setPlacement(*c, p);
}

bool World::loadSceneNow(const std::string& name, const SceneManager::Builder& build) {
    // The new scene is built beside the old one, so a failed build can be thrown away while the
    // old scene runs on.
    staging_ = true;
    staged_.clear();
    std::string error;
    bool ok = false;
    try {
        ok = build(*this, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Switched off before the unload, so that objects created by destroy hooks land in the old
    // scene and are swept up by the rounds below.
    staging_ = false;
    std::vector<GameObject*> fresh = std::move(staged_);
    staged_.clear();
    if (!ok) {
        // No hooks are owed here: staged objects are inactive, so their components were not woken.
        for (GameObject* r : fresh) freeTree(*r);
        log_->error("Scene '" + name + "' failed to load: " + error);
        return false;
    }
    // Unload. Destroy hooks may create objects (not marked to survive, so they go
    // too) or move one old root under another (freed with it): walk checked handles.
    for (int round = 0;; ++round) {
        // Collected anew each round, because removals edit roots_ and hooks may add to it.
        std::vector<Ref<GameObject>> old;
        for (GameObject* r : roots_)
            if (!r->survives_) old.emplace_back(r);
        if (old.empty()) break;
        if (round == kMaximumRounds) {
            log_->warning("Scene '" + name + "' loaded with " + std::to_string(old.size()) +
                          " objects of the old scene left: destroy hooks kept creating them for " +
                          std::to_string(kMaximumRounds) + " rounds");
            break;
        }
        for (const Ref<GameObject>& ref : old)
            if (GameObject* r = ref.get(); r && !r->parent_ && !r->survives_) removeNow(*r);
    }
    // The new roots are all placed and listed before the first is activated, so a wake hook finds
    // the complete list. Survivors are still in roots_ and therefore come first.
    for (GameObject* r : fresh) {
        setPlacement(*r, GameObject::Placement::Scene);
        append(roots_, *r);
    }
    for (GameObject* r : fresh) refreshActive(*r);
    return true;
}

// ---- templates ----

GameObject& World::cloneTree(const GameObject& src, GameObject* parent, CloneMap& map,
                             std::vector<std::pair<const Component*, Component*>>& pairs) {
    // Built as an asset so that no hook runs while fields are still unset, even if the original is
    // active.
    GameObject& copy = make(src.name_, parent, GameObject::Placement::Asset);
    copy.tag_ = src.tag_;
    copy.activeSelf_ = src.activeSelf_;
    copy.transform_.setLocalPosition(src.transform_.localPosition());
    copy.transform_.setLocalRotation(src.transform_.localRotation());
    copy.transform_.setLocalScale(src.transform_.localScale());
    map.add(&src, &copy);
    for (auto& c : src.components_) {
        // A component type without a factory is left out of the copy, and references to it go on
        // naming the original.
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
    // Cloned without a parent, so the original's child lists do not grow while they are walked,
    // even if the copy is to go under the original itself.
    GameObject& copy = cloneTree(original, nullptr, map, pairs);
    // A second pass, once the whole tree has its copies: a field may refer to an object that was
    // cloned after its owner.
    for (auto& [src, dst] : pairs) {
        for (const FieldInfo& f : src->type().fields) {
            std::string why;
            // A field that cannot be set is logged and the rest are still copied, so the result
            // may be partly filled.
            if (!f.set(*dst, map.remap(f.get(*src)), why))
                log_->error("Copy of '" + original.name_ + "': " + src->type().name + "." + f.name +
                            " on '" + src->gameObject().name() + "' not copied: " + why);
        }
        dst->cloneExtra(*src, map);
    }
    const auto placement = parent ? parent->placement_
                                  : (staging_ ? GameObject::Placement::Staged : GameObject::Placement::Scene);
    // Comes before attach, which picks the list for a copy without a parent by its placement.
    setPlacement(copy, placement);
    attach(copy, parent);  // the copy was made as a template root, which is in no list
    // The world pose is set after attaching, because attach drops the cached pose and the parent
    // has a part in the new one.
    copy.transform_.setPosition(position);
    copy.transform_.setRotation(rotation);
    // Activation comes last, so wake hooks see the fields, the parent and the pose in place. Under
    // a template or in a staged scene the copy stays dormant.
    refreshActive(copy);
    return copy;
}

}  // namespace rc
