// A world with every game class registered and the real content/ folder, for
// tests of what a scene file holds.
#pragma once

#include <string>

#include "engine/scene/content_library.h"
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
