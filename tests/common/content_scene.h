// A world with every game class registered and the real content/ folder, for
// tests of what a scene file holds.
#pragma once

#include <stdexcept>
#include <string>

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/scene/content_library.h"
#include "engine/store/store.h"
#include "game/game_registry.h"
#include "tests/common/probe.h"

namespace rc::test {

class ContentSceneTest : public WorldTest {
protected:
    ContentSceneTest() { registerAllTypes(); }
    /// Loads `scene` and runs it to its first full frame; a load problem fails the test.
    void open(const std::string& scene) {
        EXPECT_TRUE(world.scenes().load(scene));
        frame(2);  // loaded at the end of the first, started in the second
        for (const ContentError& e : content.lastSceneErrors()) ADD_FAILURE() << e.text();
    }
    /// Opens a play scene (at `level`, when given) and gives its controller, the
    /// `Controller` on "GameController"; a scene without one ends the test.
    template <class Controller>
    Controller& play(const std::string& scene, int32_t level = 0) {
        if (level) keys::CurrentLevel.write(world.store(), level);
        open(scene);
        auto* c = world.findComponent<Controller>();
        if (!c || &c->gameObject() != world.find("GameController"))
            throw std::runtime_error(scene + " has no " + Controller::kTypeName + " on \"GameController\"");
        return *c;
    }
    /// Every component of class T in the scene, on active objects or not.
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (GameObject* root : world.roots())
            for (T* t : root->getComponentsInChildren<T>(true)) out.push_back(t);
        return out;
    }
    ContentLibrary content{world, RC_CONTENT_DIR};
};

}  // namespace rc::test
