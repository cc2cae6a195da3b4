/*
 * Files listed objects in buckets by tag and by name, and answers look-ups from them in scene
 * order. Adding, removing and renaming work through put and take, which use a slot number stored
 * in the object to unlist it without searching the bucket. Queries drop the entries that reached
 * rejects and order the rest with before. A bucket is found by the object's current key, so tag
 * and name must not change behind the index while the object is listed.
 */
#include "engine/core/object_index.h"

#include <algorithm>
#include <sstream>
#include <unordered_set>

#include "engine/core/contract.h"
#include "engine/core/game_object.h"

namespace rc {

namespace {

// An object is listed from the moment its own flag turns on, but a walk of the scene
// also needs every parent's: while a parent is being deactivated its children keep
// their flags until their turn comes, and hooks that run in between must not find them.
bool reached(const GameObject& o) {
    for (const GameObject* a = &o; a; a = a->parent())
        if (!a->activeInHierarchy()) return false;
    return true;
}

size_t depthOf(const GameObject& o) {
    size_t depth = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

// ---- keeping it current ----

void ObjectIndex::put(Buckets& buckets, const std::string& key, GameObject& o, size_t GameObject::*slotOf) {
    auto it = buckets.find(std::string_view(key));
    if (it == buckets.end()) it = buckets.emplace(key, std::vector<GameObject*>{}).first;
    // The size before the push is the new entry's index: the third object in a bucket gets slot 2.
    o.*slotOf = it->second.size();
    it->second.push_back(&o);
}

void ObjectIndex::take(Buckets& buckets, const std::string& key, GameObject& o, size_t GameObject::*slotOf) {
    const size_t slot = o.*slotOf;
    const auto it = buckets.find(std::string_view(key));
    RC_CONTRACT(it != buckets.end() && slot < it->second.size() && it->second[slot] == &o,
                "an object's look-up slot names another entry");
    if (it == buckets.end()) return;
    std::vector<GameObject*>& list = it->second;
    if (slot >= list.size() || list[slot] != &o) return;
    // The last entry fills the gap and its slot is corrected, so nothing else shifts: taking A
    // from [A,B,C] leaves [C,B] with C at slot 0. When the object is itself the last entry, the
    // assignments change nothing and the pop removes it.
    GameObject* last = list.back();
    list[slot] = last;
    last->*slotOf = slot;
    list.pop_back();
    // Names are often unique: an empty bucket would stay behind for every object ever seen.
    if (list.empty()) buckets.erase(it);
}

void ObjectIndex::add(GameObject& o) {
    put(byTag_, o.tag_, o, &GameObject::tagSlot_);
    put(byName_, o.name_, o, &GameObject::nameSlot_);
    ++size_;
}

void ObjectIndex::remove(GameObject& o) {
    take(byTag_, o.tag_, o, &GameObject::tagSlot_);
    take(byName_, o.name_, o, &GameObject::nameSlot_);
    --size_;
}

void ObjectIndex::retag(GameObject& o, std::string tag) {
    // Must run while the object still holds the old tag, since take finds the bucket by it; after
    // the assignment it would search the wrong one and leave the old entry behind.
    take(byTag_, o.tag_, o, &GameObject::tagSlot_);
    o.tag_ = std::move(tag);
    put(byTag_, o.tag_, o, &GameObject::tagSlot_);
}

void ObjectIndex::rename(GameObject& o, std::string name) {
    take(byName_, o.name_, o, &GameObject::nameSlot_);
    o.name_ = std::move(name);
    put(byName_, o.name_, o, &GameObject::nameSlot_);
}

void ObjectIndex::clear() {
    // The objects keep their slot numbers, which mean nothing until put writes them again.
    byTag_.clear();
    byName_.clear();
    size_ = 0;
}

// ---- look-ups ----

bool ObjectIndex::before(const GameObject& a, const GameObject& b) {
    // An object never precedes itself, as std::sort requires of its comparison.
    if (&a == &b) return false;
    const GameObject* x = &a;
    const GameObject* y = &b;
    const size_t da = depthOf(a), db = depthOf(b);
    // Lifts the deeper object to the other's depth, so both can then climb in step. With sibling
    // paths 0/2/1 and 0/3, the first is lifted to 0/2; the parents now match, and 2 < 3 puts it
    // first.
    for (size_t d = da; d > db; --d) x = x->parent();
    for (size_t d = db; d > da; --d) y = y->parent();
    if (x == y) return da < db;  // one is the other's ancestor, which comes first
    // Two roots both have a null parent, so the climb ends there at the latest and compares their
    // places among the roots.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->siblingIndex_ < y->siblingIndex_;
}

const std::vector<GameObject*>* ObjectIndex::bucket(const Buckets& buckets, std::string_view key) {
    const auto it = buckets.find(key);
    return it == buckets.end() ? nullptr : &it->second;
}

GameObject* ObjectIndex::first(const Buckets& buckets, std::string_view key) {
    GameObject* best = nullptr;
    // One pass keeping the earliest object is enough here, with no list to build or sort.
    if (const auto* list = bucket(buckets, key))
        for (GameObject* o : *list)
            if (reached(*o) && (!best || before(*o, *best))) best = o;
    return best;
}

std::vector<GameObject*> ObjectIndex::all(const Buckets& buckets, std::string_view key) {
    std::vector<GameObject*> out;
    if (const auto* list = bucket(buckets, key)) {
        out.reserve(list->size());
        // Filtering comes before the sort because each comparison walks up both parent chains.
        for (GameObject* o : *list)
            if (reached(*o)) out.push_back(o);
    }
    std::sort(out.begin(), out.end(), [](const GameObject* a, const GameObject* b) { return before(*a, *b); });
    return out;
}

std::vector<GameObject*> ObjectIndex::allWithTag(std::string_view tag) const { return all(byTag_, tag); }
std::vector<GameObject*> ObjectIndex::allWithName(std::string_view name) const { return all(byName_, name); }

size_t ObjectIndex::countWithTag(std::string_view tag) const {
    const auto* list = bucket(byTag_, tag);
    // The bucket's size would be too high while a parent is being deactivated, as its children are
    // still listed then.
    return list ? static_cast<size_t>(std::count_if(list->begin(), list->end(),
                                                    [](const GameObject* o) { return reached(*o); }))
                : 0;
}

// ---- contract checks ----

std::string ObjectIndex::validate(const std::vector<const GameObject*>& active) const {
    std::ostringstream out;
    auto check = [&](const Buckets& buckets, const char* what, const std::string GameObject::*keyOf,
                     size_t GameObject::*slotOf) {
        size_t entries = 0;
        for (const auto& [key, list] : buckets) {
            if (list.empty()) out << "look-up by " << what << ": empty bucket '" << key << "' kept\n";
            for (size_t i = 0; i < list.size(); ++i) {
                const GameObject* o = list[i];
                ++entries;
                if (!o->activeInHierarchy()) out << "look-up by " << what << ": '" << key << "' lists an inactive object\n";
                else if (o->*keyOf != key) out << "look-up by " << what << ": '" << o->*keyOf << "' listed under '" << key << "'\n";
                if (o->*slotOf != i) out << "look-up by " << what << ": '" << key << "' entry " << i << " has a stale slot\n";
            }
        }
        // Both indexes are held to the same size_, because add and remove touch one entry in each
        // per object.
        if (entries != size_) out << "look-up by " << what << ": " << entries << " entries for " << size_ << " objects\n";
    };
    check(byTag_, "tag", &GameObject::tag_, &GameObject::tagSlot_);
    check(byName_, "name", &GameObject::name_, &GameObject::nameSlot_);
    std::unordered_set<const GameObject*> listed;
    // Only tag entries are gathered; a name entry missing from its buckets shows up in the entry
    // count instead.
    for (const auto& [key, list] : byTag_) listed.insert(list.begin(), list.end());
    if (active.size() != size_) out << "look-ups: " << size_ << " objects listed, " << active.size() << " active\n";
    for (const GameObject* o : active)
        if (!listed.count(o)) out << "look-ups: active '" << o->name() << "' is not listed\n";
    return out.str();
}

}  // namespace rc
