// The world's look-up index: every object active in the hierarchy, by tag and by
// name, so that a look-up costs what it returns instead of a walk of the scene.
//
// Buckets are unordered (removal swaps the last entry in). Results still come in
// depth-first scene order: they are few, so they are sorted by each object's path
// of sibling positions, which the hierarchy keeps current. That is simpler and
// cheaper than keeping a global order up to date on every move.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rc {

class GameObject;

class ObjectIndex {
public:
    /// `o` just became active in the hierarchy / just stopped being so.
    void add(GameObject& o);
    void remove(GameObject& o);
    /// Changes a listed object's tag or name, keeping it listed under the new one.
    void retag(GameObject& o, std::string tag);
    void rename(GameObject& o, std::string name);
    void clear();

    /// First in scene order of the objects with that tag (or name) that a walk of the
    /// active scene would reach; null when none.
    GameObject* firstWithTag(std::string_view tag) const { return first(byTag_, tag); }
    GameObject* firstWithName(std::string_view name) const { return first(byName_, name); }
    std::vector<GameObject*> allWithTag(std::string_view tag) const;
    std::vector<GameObject*> allWithName(std::string_view name) const;
    size_t countWithTag(std::string_view tag) const;

    /// True when `a` comes before `b` in depth-first scene order (parents before
    /// children, siblings in order). Both must lie in one scene's hierarchy.
    static bool before(const GameObject& a, const GameObject& b);

    /// Checks the index against the objects that are active in the hierarchy: empty
    /// when sound, else one line per broken rule.
    std::string validate(const std::vector<const GameObject*>& active) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Buckets = std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>>;

    /// `slotOf` is the object's own record of its place in that bucket.
    static void put(Buckets& buckets, const std::string& key, GameObject& o, size_t GameObject::*slotOf);
    static void take(Buckets& buckets, const std::string& key, GameObject& o, size_t GameObject::*slotOf);
    static const std::vector<GameObject*>* bucket(const Buckets& buckets, std::string_view key);
    static GameObject* first(const Buckets& buckets, std::string_view key);
    static std::vector<GameObject*> all(const Buckets& buckets, std::string_view key);

    Buckets byTag_, byName_;
    size_t size_ = 0;
};

}  // namespace rc
