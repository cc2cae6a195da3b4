// Look-ups by name and tag: answered from the world's index, they must give what a
// walk of the active scene gives, in the same order, whatever happened before.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "tests/common/probe.h"

namespace rc::test {
namespace {

// The pools are short, so many objects share a name or tag and the order of matches decides the
// answer. The test's tags come from kTags, and mismatch() asks for each entry in it.
const std::vector<std::string> kTags = {"Untagged", "Player", "Enemy", "Coin"};
const std::vector<std::string> kNames = {"a", "b", "c", "GameController"};

// Steps through a pool in a circle: "c" gives "GameController", which gives "a" again. A value not
// in the pool gives the first entry. The pool must not be empty, and the result refers into it, so
// it stays valid while the object's own string is replaced.
template <class T>
const T& after(const std::vector<T>& pool, const T& v) {
    const auto it = std::find(pool.begin(), pool.end(), v);
    // The test against end() comes first because `it + 1` is undefined for an end iterator.
    return it == pool.end() || it + 1 == pool.end() ? pool.front() : *(it + 1);
}

// ---- the reference: a plain walk of the active scene ----

void walk(GameObject& o, std::vector<GameObject*>& out) {
    // An inactive object ends this branch at once, since nothing below it can be active in the
    // hierarchy. Adding the object before its children gives depth-first scene order, which
    // findAllWithTag() has to match.
    if (!o.activeInHierarchy()) return;
    out.push_back(&o);
    for (GameObject* c : o.children()) walk(*c, out);
}

std::vector<GameObject*> walkActive(const World& w) {
    std::vector<GameObject*> out;
    for (GameObject* r : w.roots()) walk(*r, out);
    return out;
}

// A matching root without an active object at `rest` does not end the search. With two roots named
// "a" of which just the second has a child "b", "a/b" is found under the second.
GameObject* walkPath(const World& w, const std::string& root, const std::string& rest) {
    for (GameObject* r : w.roots()) {
        if (!r->activeInHierarchy() || r->name() != root) continue;
        GameObject* o = r->findChild(rest);
        if (o && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

// Adds the handle index because several objects may share a name, and a message with names alone
// could show two equal lists.
std::string label(const GameObject* o) {
    if (!o) return "none";
    std::ostringstream s;
    s << o->name() << "#" << o->handleId().index;
    return s.str();
}

std::string labels(const std::vector<GameObject*>& list) {
    std::string out;
    for (const GameObject* o : list) out += label(o) + " ";
    return out;
}

/// The first difference between the world's look-ups and the walk, or empty.
std::string mismatch(const World& w) {
    // Taken once and used for every question below. The comparisons are between pointers, so
    // finding another object with the same name or tag counts as a difference.
    const std::vector<GameObject*> active = walkActive(w);
    std::ostringstream out;
    for (const std::string& tag : kTags) {
        // Filtering the walk keeps its order, and comparing vectors checks order as well as
        // membership.
        std::vector<GameObject*> want;
        for (GameObject* o : active)
            if (o->tag() == tag) want.push_back(o);
        const std::vector<GameObject*> got = w.findAllWithTag(tag);
        if (got != want) out << "findAllWithTag(" << tag << "): " << labels(got) << "instead of " << labels(want) << "\n";
        // The single look-up must give the front of the full list, or null when the list is empty.
        if (w.findWithTag(tag) != (want.empty() ? nullptr : want.front()))
            out << "findWithTag(" << tag << "): " << label(w.findWithTag(tag)) << "\n";
        if (w.countWithTag(tag) != want.size()) out << "countWithTag(" << tag << "): " << w.countWithTag(tag) << "\n";
    }
    for (const std::string& name : kNames) {
        // Keeps the first match in scene order; the `!want` test stops later objects of the same
        // name from replacing it.
        GameObject* want = nullptr;
        for (GameObject* o : active)
            if (o->name() == name && !want) want = o;
        if (w.find(name) != want) out << "find(" << name << "): " << label(w.find(name)) << " instead of " << label(want) << "\n";
        // Tries all 16 two-part paths, including those such as "a/a". No pool name contains a
        // slash, so each path has exactly one root part and one child part.
        for (const std::string& child : kNames) {
            const std::string path = name + "/" + child;
            if (w.find(path) != walkPath(w, name, child)) out << "find(" << path << ") differs\n";
        }
    }
    return out.str();
}

// Compares every look-up with the walk from inside the hooks that run while the
// hierarchy is half changed (a parent switched off, its children not yet).
class Checker : public Component {
    // The message is static because many objects carry this component and the test needs a single
    // place to look after each operation. A string is kept instead of asserting here, so the test
    // body can stop and add the operation number.
    RC_COMPONENT(Checker, Component)
    static inline std::string firstMismatch;
    void awake() override { check("awake"); }
    void onEnable() override { check("onEnable"); }
    void onDisable() override { check("onDisable"); }
    void onDestroy() override { check("onDestroy"); }

private:
    void check(const char* hook) {
        // Once a difference is stored, later hooks skip the walk, so the message names the hook
        // that saw it first.
        if (!firstMismatch.empty()) return;
        if (std::string m = mismatch(world()); !m.empty()) firstMismatch = std::string(hook) + " of '" + gameObject().name() + "': " + m;
    }
};

// Changes its object's tag and name from its own hooks, in the middle of a refresh.
class Relabel : public Component {
    // Each switch-on moves the tag one place along kTags and each switch-off does the same for the
    // name. An index entry therefore changes while the world is still working through a group of
    // objects.
    RC_COMPONENT(Relabel, Component)
    void onEnable() override { gameObject().setTag(after(kTags, gameObject().tag())); }
    void onDisable() override { gameObject().setName(after(kNames, gameObject().name())); }
};

class LookupIndexTest : public WorldTest {
protected:
    // The static message outlives a test, so it is cleared here to keep one test's failure out of
    // the next.
    LookupIndexTest() { Checker::firstMismatch.clear(); }

    // Needs a pool with at least one entry: for an empty one `size() - 1` would wrap round to the
    // largest size_t. Both ends of the range are included.
    template <class T>
    const T& pick(const std::vector<T>& pool) {
        return pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(rng)];
    }
    // Draws 0 to 99, so chance(30) is true for 0 to 29. It uses up random numbers even for a
    // certain outcome, so adding a call changes what every later step of a seed does.
    bool chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(rng) < percent; }
    std::vector<GameObject*> everything() {
        std::vector<GameObject*> all;
        world.forEachObject([&](GameObject& o) { all.push_back(&o); return true; }, false);
        return all;
    }
    GameObject* any() {
        auto all = everything();
        // pick() returns a reference into the local list; the pointer is copied out before the
        // list goes away. The result is null while there are no objects, so callers must check it.
        return all.empty() ? nullptr : pick(all);
    }
    GameObject& make(GameObject* parent) {
        GameObject& o = world.createObject(pick(kNames), parent);
        o.setTag(pick(kTags));
        // Tag and active state are set before the components are added, so hooks that run on
        // adding already see the object as it is meant to be. One object may get both components.
        if (chance(30)) o.setActive(false);
        if (chance(40)) o.addComponent<Checker>();
        if (chance(20)) o.addComponent<Relabel>();
        return o;
    }
    void buildScene() {
        std::vector<GameObject*> staged;
        // Builds 1 to 6 objects. The empty test comes first, which makes the first object a root
        // and keeps pick() away from an empty list.
        for (int i = 0, n = 1 + int(rng() % 6); i < n; ++i)
            staged.push_back(&make(staged.empty() || chance(50) ? nullptr : pick(staged)));
    }

    // Reseeded for each round. The standard leaves the distributions' method to the library, so a
    // seed repeats its run with the same standard library, not necessarily with another.
    std::mt19937 rng;
    GameObject* prefab = nullptr;
};

TEST_F(LookupIndexTest, RandomChangesAnswerAsTheWalkDoes) {
    // All rounds share one world, so the clean-up at the end of a round is part of the start of
    // the next.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        rng.seed(seed);
        // The template has a name and tags from the pools, so if look-ups took templates in, the
        // comparison with the walk would show it.
        prefab = &world.createAsset("b");
        prefab->setTag("Player");
        world.createAsset("Player", prefab).setTag("Enemy");
        for (int op = 0; op < 300; ++op) {
            GameObject* o = any();
            switch (rng() % 11) {
                case 0: case 1: make(chance(50) ? nullptr : o); break;
                case 2: if (o) o->setTag(pick(kTags)); break;
                case 3: if (o) o->setName(pick(kNames)); break;
                case 4: case 5: if (o) o->setActive(!o->activeSelf()); break;
                // The new parent may be the object itself or something below it, so parents that
                // would close a loop are tried too; validate() then checks the hierarchy.
                case 6: if (o) o->setParent(chance(20) ? nullptr : any(), chance(50)); break;
                // A delay of 0.05 s is about three frames, and frames come in one operation out of
                // eleven, so other changes happen while a removal is still waiting.
                case 7: if (o) world.destroy(*o, chance(70) ? 0 : 0.05); break;
                case 8: world.instantiate(*prefab, chance(50) ? nullptr : o); break;
                case 9: frame(); break;
                case 10: {
                    if (o && chance(30)) world.dontDestroyOnLoad(*o);
                    const bool fails = chance(25);
                    // About one load in four builds its objects and then reports failure, so the
                    // look-ups are also compared after staged objects were given up.
                    world.loadSceneNow("s", [&](World&, std::string& error) {
                        buildScene();
                        if (fails) error = "refused";
                        return !fails;
                    });
                    break;
                }
            }
            // The hooks' message is looked at first, because it points closer to the cause than a
            // difference that is still there after the operation.
            ASSERT_EQ(Checker::firstMismatch, "") << "op " << op;
            ASSERT_EQ(mismatch(world), "") << "op " << op;
            ASSERT_EQ(world.validate(), "") << "op " << op;
        }
        // The empty scene clears what belongs to the old one; objects kept by dontDestroyOnLoad()
        // have to be destroyed one by one. Removal waits for frame(), so the listed pointers hold
        // through the loop.
        world.loadSceneNow("empty", [](World&, std::string&) { return true; });
        for (GameObject* survivor : everything()) world.destroy(*survivor);
        frame();
        // The two are the template and its child. Discarding the template afterwards lets the next
        // round end with two again instead of four.
        ASSERT_EQ(world.objectCount(), 2u) << "only the template is left";
        world.discardAsset(*prefab);
    }
}

TEST_F(LookupIndexTest, ResultsComeInSceneOrderNotInOrderOfChange) {
    GameObject& first = world.createObject("a");
    GameObject& second = world.createObject("b");
    GameObject& inner = world.createObject("c", &first);
    for (GameObject* o : {&second, &inner, &first}) o->setTag("Enemy");  // tagged last-to-first
    EXPECT_EQ(world.findAllWithTag("Enemy"), (std::vector<GameObject*>{&first, &inner, &second}));
    second.setParent(&first);  // now after `inner` under `first`
    inner.setName("b");
    // Both `inner` and `second` are now called "b" under `first`; the earlier child wins, although
    // it got the name later.
    EXPECT_EQ(world.find("b"), &inner);
    inner.setParent(nullptr);  // a root after `first`
    EXPECT_EQ(world.find("b"), &second);
    EXPECT_EQ(world.findAllWithTag("Enemy"), (std::vector<GameObject*>{&first, &second, &inner}));
    // `second` is a child of `first` by now and disappears with it, which leaves `inner` as the
    // single match.
    first.setActive(false);
    EXPECT_EQ(world.findAllWithTag("Enemy"), (std::vector<GameObject*>{&inner}));
    EXPECT_EQ(world.countWithTag("Enemy"), 1u);
    EXPECT_EQ(world.find("b"), &inner);
    EXPECT_EQ(world.validate(), "");
}

TEST_F(LookupIndexTest, TemplatesAndStagedObjectsAreNeverFound) {
    GameObject& prefab = world.createAsset("Hero");
    prefab.setTag("Player");
    world.createAsset("Hand", &prefab).setTag("Player");
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    EXPECT_EQ(world.find("Hero"), nullptr);
    GameObject& copy = world.instantiate(prefab);
    // The copies are found though their templates were not, parent before child.
    EXPECT_EQ(world.findAllWithTag("Player"), (std::vector<GameObject*>{&copy, copy.child(0)}));
    // Starts as true, so the test also fails if the load never runs the function.
    bool seenWhileStaged = true;
    world.loadSceneNow("next", [&](World& w, std::string&) {
        w.createObject("Staged").setTag("Player");
        // Two is the copy and its child from the old scene, which still answers while the new one
        // is being built. The staged object has the same tag and would make it three.
        seenWhileStaged = w.find("Staged") != nullptr || w.countWithTag("Player") != 2;
        return true;
    });
    EXPECT_FALSE(seenWhileStaged);
    // Once the load is done the staged object is the one that counts, and `copy` must not be used
    // any more.
    EXPECT_NE(world.find("Staged"), nullptr);
    EXPECT_EQ(world.countWithTag("Player"), 1u) << "the copy went with the old scene";
    EXPECT_EQ(world.validate(), "");
}

}  // namespace
}  // namespace rc::test
