// The interactive console over a scene built in code.
#include "app/console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/game_registry.h"
#include "engine/core/world.h"
#include "engine/services/app_services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace rc {
namespace {

// The scene's buttons reach this component by the strings "Exit", "Count" and "Quit", so those
// names must match what describe() registers, and the type must be added to the TypeRegistry
// before a button is pressed.
class Exit : public Component {
    RC_COMPONENT(Exit, Component)
    int32_t presses = 0;
    void Count() { ++presses; }
    void Quit() { world().app().quit(); }
    static void describe(Describe<Exit>& d) { d.op("Count", &Exit::Count).op("Quit", &Exit::Quit); }
};

// The constructor registers types and defines the Menu scene. The scene is built when session()
// runs the console, which loads scene 0. World lives for the whole test, while a new session
// builds the objects again.
class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest() {
        registerAllTypes();
        TypeRegistry::instance().add<Exit>();
        // The position in this list is the scene number, so Menu is the scene 0 that the console
        // loads.
        world.scenes().setBuildList({"Menu"});
        // Creation order matters here, because `look` prints children in this order and the test
        // compares the lines as one block.
        world.scenes().define("Menu", [](World& w, std::string&) {
            GameObject& logic = w.createObject("Logic");
            logic.addComponent<Exit>();
            GameObject& canvas = w.createObject("Canvas");
            canvas.addComponent<Canvas>();
            w.createObject("Title", &canvas).addComponent<Text>().text = "Robot City";
            GameObject& play = w.createObject("Play", &canvas);
            play.addComponent<Button>().onClick.push_back({&logic, "Exit", "Count", {}});
            w.createObject("Label", &play).addComponent<Text>().text = "Play";
            // Two siblings share a name, so a bare "Twin" is ambiguous and the console must write
            // Twin[0] and Twin[1]. They differ in `interactable`, which shows which one a line
            // speaks of.
            w.createObject("Twin", &canvas).addComponent<Button>();
            w.createObject("Twin", &canvas).addComponent<Button>().interactable = false;
            GameObject& dialog = w.createObject("Dialog", &canvas);
            dialog.addComponent<Image>();
            w.createObject("Yes", &dialog).addComponent<Button>().onClick.push_back({&logic, "Exit", "Quit", {}});
            GameObject& hidden = w.createObject("Settings", &canvas);
            hidden.addComponent<Image>();
            w.createObject("Hint", &hidden).addComponent<Text>().text = "secret";
            // Hint's own active flag is left alone. It is hidden through its parent, which is the
            // case `look` has to notice.
            hidden.setActive(false);
            w.createObject("Loose").addComponent<Text>().text = "outside";
            return true;
        });
    }
    // Runs the console until the commands end or the game quits. The exit code is checked with
    // EXPECT, so the output is still returned for the caller's own messages.
    std::string session(const std::string& commands) {
        std::istringstream in(commands);
        std::ostringstream out;
        EXPECT_EQ(runConsole(world, in, out), 0);
        return out.str();
    }
    // Needs a session first, since Logic exists once Menu is loaded. The count belongs to the
    // current build of the scene and starts again from 0 in the next session.
    int presses() { return world.find("Logic")->getComponent<Exit>()->presses; }
    World world;
};

// One long string is searched for, so the order of the lines counts and an extra line between them
// would fail. Play's label is folded into its button line, and Yes has no text and so no quoted
// part.
TEST_F(ConsoleTest, LookShowsVisiblePanelsWithTheirTextsAndButtons) {
    const std::string out = session("look\n");
    EXPECT_NE(out.find("scene Menu\n"
                       "panel Canvas\n"
                       "  text Canvas/Title \"Robot City\"\n"
                       "  button Canvas/Play \"Play\" (interactable)\n"
                       "  button Canvas/Twin[0] (interactable)\n"
                       "  button Canvas/Twin[1] (not interactable)\n"
                       "panel Canvas/Dialog\n"
                       "  button Canvas/Dialog/Yes (interactable)\n"
                       "text Loose \"outside\"\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("secret"), std::string::npos) << "a hidden panel is not shown";
}

TEST_F(ConsoleTest, PressFindsUniqueNamesAndPathsAndListsAmbiguousOnes) {
    const std::string out = session("press Play\npress Canvas/Play\npress Twin\npress Canvas/Twin[1]\n"
                                    "press Nope\npress Title\npress Hint\nwait soon\nfly\n");
    // One press came by bare name and one by full path. The ambiguous Twin and the refused Twin[1]
    // add nothing, and the refusals do not end the session.
    EXPECT_EQ(presses(), 2);
    for (const char* line : {"pressed Canvas/Play\n", "'Twin' is ambiguous; use one of: Canvas/Twin[0] Canvas/Twin[1]\n",
                             "Canvas/Twin[1] did not react (hidden or not interactable)\n",
                             "no object named 'Nope'\n", "Canvas/Title is not a button\n",
                             "Canvas/Settings/Hint is not a button\n",
                             "wait needs 0 to 10000000 seconds, got \"soon\"\n", "unknown command; use:"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(out.find(line), std::string::npos) << out;
    }
}

TEST_F(ConsoleTest, TypeFillsAFieldOrAText) {
    // The quotes keep two words as one argument. `type Title` without a text gets the usage line,
    // and the closing `look` proves that the new text reached the scene.
    const std::string out = session("type Title \"Robot Town\"\ntype Nope x\ntype Title\nlook\n");
    EXPECT_NE(out.find("typed into Canvas/Title\n"), std::string::npos) << out;
    EXPECT_NE(out.find("no object named 'Nope'\n"), std::string::npos) << out;
    EXPECT_NE(out.find("unknown command; use: look, press NAME, type NAME TEXT"), std::string::npos) << out;
    EXPECT_NE(out.find("text Canvas/Title \"Robot Town\""), std::string::npos) << out;
}

TEST_F(ConsoleTest, EndsWhenTheGameQuits) {
    // Yes is wired to Quit. If the console read on, `press Play` would raise the count to 1.
    session("press Yes\npress Play\n");
    EXPECT_TRUE(world.app().quitRequested());
    EXPECT_EQ(presses(), 0) << "nothing is read after the game asked to quit";
}

TEST_F(ConsoleTest, FramesRunOnlyWhenAsked) {
    session("look\npress Play\nlook\n");
    // Taken after the first session, so its frames stay out of the difference below. At 60 frames
    // a second, `wait 10` would add 600 more if it ran.
    const uint64_t still = world.time().frameCount;
    session("wait 0.5\nquit\nwait 10\n");
    // The second session loads scene 0 again (2 frames), then waits 30 frames; quit stops it there.
    EXPECT_EQ(world.time().frameCount - still, 32u);
}

TEST_F(ConsoleTest, AWaitOutOfRangeIsRefusedAndRunsNothing) {
    session("look\n");
    const uint64_t before = world.time().frameCount;
    // The first value is one past the inclusive limit, followed by a huge number, a negative one
    // and a word. They share one refusal.
    for (const char* line : {"wait 10000001\n", "wait 1e300\n", "wait -1\n", "wait soon\n"}) {
        SCOPED_TRACE(line);
        const std::string shown = session(line);
        EXPECT_NE(shown.find("wait needs 0 to 10000000 seconds"), std::string::npos) << shown;
    }
    // Each session loads scene 0 again: 2 frames, and not one more.
    EXPECT_EQ(world.time().frameCount - before, 8u);
}

}  // namespace
}  // namespace rc
