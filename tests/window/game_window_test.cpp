// The game in a real window (under Xvfb with Mesa's software GL, started by
// the test script): what the five main screens show, clicks, typing and keys
// as SDL delivers them, and pictures or fonts that cannot be loaded.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/game.h"
#include "engine/core/world.h"
#include "engine/services/log.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_registry.h"
#include "kits/character/enemy_ai.h"
#include "kits/character/third_person_controller.h"
#include "window/game_window.h"
#include "window/ui_renderer.h"

namespace rc {
namespace {

struct Rgb {
    int r, g, b;
};

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            if (std::getenv("RC_REQUIRE_DISPLAY")) FAIL() << "no DISPLAY: scripts/test.sh starts Xvfb for these tests";
            GTEST_SKIP() << "no DISPLAY";
        }
        registerAllTypes();
        GameOptions options;
        options.content = RC_CONTENT_DIR;
        std::string error;
        game = Game::create(options, error);
        ASSERT_TRUE(game) << error;
        WindowOptions w;
        w.hidden = true;
        w.sound = false;
        w.content = RC_CONTENT_DIR;
        window = GameWindow::open(world(), w, error);
        ASSERT_TRUE(window) << error;
    }
    World& world() { return game->world(); }
    void load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(loadScene(world(), scene, error)) << error;
    }
    /// Frames drawn in the window (events handled, the world stepped, drawn).
    void frames(int n) {
        for (int i = 0; i < n; ++i) window->frame(kFrameSeconds);
    }
    /// Game time passing without drawing (software GL is slow under the sanitizers).
    void advance(double seconds) {
        for (int64_t i = 0, n = framesFor(seconds); i < n; ++i) world().step(kFrameSeconds);
    }
    /// Takes the picture the window shows now.
    void shoot() { px = window->pixels(width, height); }
    /// The pixel at canvas point (x, y) of the 1280 x 720 reference (y up).
    Rgb at(float x, float y) const {
        const int ix = static_cast<int>(x), iy = height - 1 - static_cast<int>(y);
        const size_t i = (static_cast<size_t>(iy) * static_cast<size_t>(width) + static_cast<size_t>(ix)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    static bool near(Rgb a, Rgb b, int tolerance = 40) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    /// Distinct colours in the picture, up to a bound: a blank screen has one.
    size_t colours() const {
        std::vector<uint32_t> seen;
        for (size_t i = 0; i < px.size() && seen.size() < 64; i += 4 * 97) {
            const uint32_t c = (uint32_t{px[i]} << 16) | (uint32_t{px[i + 1]} << 8) | px[i + 2];
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
        }
        return seen.size();
    }
    void push(SDL_Event e) { SDL_PushEvent(&e); }
    /// A left click at canvas point (x, y), as SDL reports it.
    void click(float x, float y) {
        SDL_Event e{};
        e.button.windowID = SDL_GetWindowID(window->sdlWindow());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(x);
        e.button.y = 720 - static_cast<int>(y);
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.state = SDL_PRESSED;
        push(e);
        frames(1);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        push(e);
        frames(1);
    }
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window->sdlWindow());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k;
        push(e);
    }
    /// Starts level 1 from the gameplay scene and puts the player in control.
    void playLevel1() {
        load("GamePlay");
        advance(6.1);  // the cut-scene's skip button comes at 6 s
        click(1170, 60);  // skip
        click(640, 140);  // the instruction panel's Continue
        ASSERT_TRUE(world().find("PlayerCanvas/MobileControls")) << "the controls are up";
    }

    std::unique_ptr<Game> game;
    std::unique_ptr<GameWindow> window;
    std::vector<uint8_t> px;
    int width = 0, height = 0;
};

const Rgb kAccent{242, 140, 25};  // the main action's button
const Rgb kButton{33, 107, 209};
const Rgb kStar{255, 205, 40};

TEST_F(GameWindowTest, TheMainMenuShowsItsButtonsAndAClickOnPlayLeavesIt) {
    world().store().setInt("Name", 1);  // a profile exists: no profile dialog in the way
    load("MainMenu");
    advance(3.3);  // the hero's intro, then the buttons
    shoot();
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);
    EXPECT_GT(colours(), 5u);
    EXPECT_TRUE(near(at(640, 390), kAccent)) << "Play, in the middle";
    EXPECT_TRUE(near(at(130, 90), kButton)) << "Settings, bottom left";

    click(640, 390);
    frames(2);
    EXPECT_EQ(world().scenes().activeScene(), "LoadingLevelManager");
}

TEST_F(GameWindowTest, TypingANameIntoTheProfileFieldStoresIt) {
    load("MainMenu");  // a fresh store: the profile dialog is up
    advance(3.3);
    click(640, 575);  // the name field
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(window->sdlWindow());
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "Ada Bot");
    push(e);
    key(SDLK_BACKSPACE, true);
    frames(1);
    key(SDLK_BACKSPACE, false);
    frames(1);
    click(640, 140);  // Submit
    EXPECT_EQ(world().store().getString("Textname"), "Ada Bo");
}

TEST_F(GameWindowTest, LevelAndCharacterSelectionShowTheirControls) {
    load("LevelSelection");
    click(190, 360);  // mode 1 in the mode chooser
    frames(2);
    shoot();
    EXPECT_GT(colours(), 5u);
    EXPECT_TRUE(near(at(100, 660), kButton)) << "Back, top left";
    EXPECT_FALSE(near(at(240, 540), kButton, 10)) << "level 1 is open and blinking, unlike the locked ones";

    load("CharacterSelection");
    frames(30);
    shoot();
    EXPECT_TRUE(near(at(1080, 75), kAccent)) << "Play, bottom right";
    const Rgb sky = at(300, 400);
    bool robot = false;  // the showcase robot stands in the middle, against the sky
    for (float y = 300; y < 500 && !robot; y += 4) robot = !near(at(640, y), sky, 30);
    EXPECT_TRUE(robot);
}

TEST_F(GameWindowTest, HoldingForwardWalksTheHeroAwayFromTheCamera) {
    playLevel1();
    auto* hero = world().findWithTag("Player");
    ASSERT_TRUE(hero);
    const float z0 = hero->transform().position().z;
    shoot();
    const Rgb sky = at(640, 700);
    bool heroShown = false;  // the blue robot in the middle of the screen
    for (float y = 200; y < 420 && !heroShown; y += 3) {
        const Rgb p = at(640, y);
        heroShown = p.b > p.r + 60 && !near(p, sky, 30);
    }
    EXPECT_TRUE(heroShown);

    key(SDLK_w, true);
    frames(1);
    advance(1);
    key(SDLK_w, false);
    frames(1);
    advance(0.1);
    EXPECT_GT(hero->transform().position().z, z0 + 2.f);
    const float stopped = hero->transform().position().z;
    advance(0.5);
    EXPECT_NEAR(hero->transform().position().z, stopped, 0.05f) << "letting go stops";
}

TEST_F(GameWindowTest, TheSuccessPanelRevealsItsStars) {
    playLevel1();
    for (EnemyAIController* e : world().findComponents<EnemyAIController>()) e->setHealth(0);
    advance(17);  // the panel, then its stars one by one, then its buttons
    ASSERT_TRUE(world().find("Panels/SuccessPanel/NextButton")) << "the level is won";
    shoot();
    EXPECT_TRUE(near(at(640, 450), kStar)) << "the middle star";
    EXPECT_TRUE(near(at(940, 160), kAccent)) << "Next";
}

TEST_F(GameWindowTest, APictureOrFontThatCannotBeLoadedShowsAPlaceholderAndALogLine) {
    std::string error;
    load("LevelSelection");
    GameObject& canvas = world().createObject("Broken");
    canvas.addComponent<Canvas>().sortingOrder = 100;
    GameObject& pic = world().createObject("Pic", &canvas);
    auto& rt = pic.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = Vec2{0.f};
    rt.position = {100, 100};
    rt.size = {80, 80};
    pic.addComponent<Image>().sprite = "ui/no_such_picture.png";
    frames(1);
    shoot();
    const Rgb c = at(101, 101);
    EXPECT_TRUE(near(c, {255, 0, 255}, 5) || near(c, {0, 0, 0}, 5)) << "the magenta and black checker";
    bool logged = false;
    for (const auto& l : world().log().lines())
        logged = logged || l.text.find("picture 'ui/no_such_picture.png' could not be loaded") != std::string::npos;
    EXPECT_TRUE(logged);

    Log log;
    UiRenderer broken(RC_CONTENT_DIR, "/no/such/font.ttf", log);
    ASSERT_TRUE(broken.init(error)) << error;
    EXPECT_FALSE(broken.font().ready());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().front().text.find("font '/no/such/font.ttf' could not be read"), std::string::npos);
    EXPECT_EQ(broken.font().quads("ab c", 20).size(), 3u) << "one box per character, none for the space";
}

}  // namespace
}  // namespace rc
