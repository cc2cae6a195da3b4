// The level-selection, stunt and loading scenes of content/: they load cleanly
// and hold what their components index.
#include <filesystem>

#include "game/game_registry.h"
#include "engine/media/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/content_library.h"
#include "engine/services/log.h"
#include "engine/store/store.h"
#include "engine/ui/image.h"
#include "flow/handler.h"
#include "flow/level_manager.h"
#include "flow/loading_handling.h"
#include "flow/mission_fail.h"
#include "tests/common/probe.h"
#include "tests/common/scene_doubles.h"
#include "tests/common/tree_dump.h"

namespace rc::test {
namespace {

// Loads scenes from the real content folder into the test world. The content member is declared
// here and the world in the base class, so the library is destroyed before the world it refers to.
class LevelContentTest : public WorldTest {
protected:
    // Scene files refer to components by type name, so the types must be registered before the
    // first load.
    LevelContentTest() { registerAllTypes(); }
    // An ASSERT in here leaves this helper but not the calling test, which is why the tests check
    // again what they find in the scene.
    void open(const std::string& scene) {
        ASSERT_TRUE(world.scenes().load(scene));
        frame();
        // Reports every content error with its own text, so one run shows all that is wrong with a
        // scene.
        for (const ContentError& e : content.lastSceneErrors()) ADD_FAILURE() << e.text();
        ASSERT_EQ(world.scenes().activeScene(), scene);
    }
    ContentLibrary content{world, RC_CONTENT_DIR};
};

// The scenes are loaded one after another into the same world, so each also has to replace the one
// before it.
TEST_F(LevelContentTest, EveryScreenLoads) {
    for (const char* scene : {"LevelSelection", "Impssible", "Loading", "LoadingLevelManager", "LoadingMainMenu",
                              "GraveScene"}) {
        SCOPED_TRACE(scene);
        open(scene);
    }
}

// No mode has been chosen yet, so every icon must still show its lock, hide its stars and keep its
// blink animation off.
TEST_F(LevelContentTest, LevelSelectionHasAnIconWithLockAndStarsPerLevel) {
    open("LevelSelection");
    auto* lm = world.findComponent<LevelManager>();
    ASSERT_TRUE(lm);
    EXPECT_EQ(lm->SceneToNavigate, "CharacterSelection");
    ASSERT_TRUE(lm->Blink_LM);
    ASSERT_EQ(lm->MadIcons.size(), 80u);
    for (size_t i = 0; i < 80; ++i) {
        SCOPED_TRACE(i);
        GameObject* icon = lm->MadIcons[i].get();
        // Child 1 of an icon is its lock; the level manager and this test both rely on that
        // position.
        ASSERT_TRUE(icon && icon->child(1));
        EXPECT_TRUE(icon->child(1)->activeSelf());
        ASSERT_TRUE(icon->getComponent<Animator>() && icon->getComponent<Image>());
        EXPECT_FALSE(icon->getComponent<Animator>()->enabled());
        for (auto* row : {&lm->Stars1, &lm->Stars2, &lm->Stars3}) {
            ASSERT_EQ(row->size(), 80u);
            ASSERT_TRUE((*row)[i]);
            EXPECT_FALSE((*row)[i]->activeSelf());
        }
    }
}

// Stunt levels are 61 to 80, stored at indices 60 to 79. Without an active fail zone, a car that
// falls off the track would never end the level.
TEST_F(LevelContentTest, EveryStuntLevelHasAStartAndAnActiveFailZone) {
    open("Impssible");
    auto* handler = world.findComponent<Handler>();
    ASSERT_TRUE(handler);
    ASSERT_EQ(handler->Levels.size(), 80u);
    for (int n = 61; n <= 80; ++n) {
        SCOPED_TRACE(n);
        GameObject* level = handler->Levels[static_cast<size_t>(n - 1)].get();
        ASSERT_TRUE(level);
        EXPECT_FALSE(level->activeSelf());
        bool start = false, failZone = false;
        // Looks at direct children only, so a start or fail zone nested deeper does not count.
        for (GameObject* c : level->children()) {
            start = start || (c->compareTag("First_Pos") && c->activeSelf());
            auto* zone = c->getComponent<mission_fail>();
            auto* box = c->getComponent<BoxCollider>();
            // One and the same child has to meet all the conditions: an enabled mission_fail that
            // points at this handler, and a trigger box on an active object. Parts spread over two
            // children do not add up to a zone.
            failZone = failZone ||
                       (zone && zone->enabled() && zone->MF == handler && box && box->isTrigger && c->activeSelf());
        }
        EXPECT_TRUE(start);
        EXPECT_TRUE(failZone);
    }
    ASSERT_EQ(handler->cars.size(), 6u);
    for (const Ref<GameObject>& car : handler->cars) {
        ASSERT_TRUE(car);
        EXPECT_TRUE(car->compareTag("Player"));
        EXPECT_TRUE(car->getComponent<Collider>());
        EXPECT_FALSE(car->activeSelf());
    }
}

TEST_F(LevelContentTest, BarLoadingScenesLeadOn) {
    for (auto [scene, next] : {std::pair{"LoadingLevelManager", "LevelSelection"}, {"LoadingMainMenu", "MainMenu"}}) {
        SCOPED_TRACE(scene);
        open(scene);
        auto* loading = world.findComponent<LoadingHandling>();
        ASSERT_TRUE(loading && loading->loading_img);
        EXPECT_EQ(loading->next_sceneName, next);
    }
}

// The 80 level icons come from one template with per-level overrides; they once
// were 80 hand copies (kept in tests/data/scenes). Both give the same grid, the
// same level manager lists and the same click bindings.
TEST(LevelSelectionTemplate, IconsFromTheTemplateLoadWhatTheHandCopiesLoaded) {
    // This test has no fixture, so it registers the types itself.
    registerAllTypes();
    ContentDir copied;
    namespace fs = std::filesystem;
    // Copies the whole content folder and then replaces just the level selection scene, so a
    // difference in the result can come only from that file.
    fs::copy(RC_CONTENT_DIR, copied.root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(RC_TEST_DATA_DIR) / "scenes" / "LevelSelection_copied_icons.json",
                  copied.root() / "scenes" / "LevelSelection.json", fs::copy_options::overwrite_existing);
    // Loads the scene from the given folder into a world of its own, runs one frame and returns
    // the two compared subtrees as text. A missing subtree becomes a "no ..." line.
    auto picture = [](const fs::path& folder) {
        World world;
        ContentLibrary content{world, folder};
        EXPECT_TRUE(world.scenes().load("LevelSelection"));
        world.step(1.0 / 60);
        for (const ContentError& e : content.lastSceneErrors()) ADD_FAILURE() << e.text();
        std::string text;
        for (const char* part : {"LevelManager", "Canvas/Grid"}) {
            const GameObject* o = world.find(part);
            text += o ? dumpTree(*o) : std::string("no ") + part + "\n";
        }
        return text;
    };
    const std::string fromTemplate = picture(RC_CONTENT_DIR);
    // Guards the comparison below: if both folders lacked the grid, their texts would be equal and
    // the test would pass without comparing a single icon.
    EXPECT_NE(fromTemplate.find("Canvas/Grid/Icon80/Star3 (inactive)"), std::string::npos);
    // An empty string means that the two dumps are equal; otherwise the result shows where they
    // first differ.
    EXPECT_EQ(firstDifference(fromTemplate, picture(copied.root())), "");
}

}  // namespace
}  // namespace rc::test
