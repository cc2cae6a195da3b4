// The reveal sequences of the success and failure panels, timed from the moment
// the panel is first shown.
#include <map>

#include "flow/canvas_setting.h"
#include "flow/canvas_setting_car_stunts.h"
#include "flow/failed_canvas_setting.h"
#include "flow/new_game_controller.h"
#include "tests/common/case_names.h"
#include "tests/flow/flow_fakes.h"

namespace rc::test::flow {
namespace {

// Each wait may end up to a frame late and the next one counts from there.
constexpr double kSlack = 0.1;

using ShownAt = std::map<std::string, double>;

/// Exactly the expected parts showed, each at its time.
void expectShownAt(const ShownAt& shown, const ShownAt& expected) {
    // The sizes are compared as well, because the loop below only looks up expected names and
    // would miss a part that showed without being expected.
    EXPECT_EQ(shown.size(), expected.size());
    for (const auto& [name, at] : expected) {
        SCOPED_TRACE(name);
        // A missing name stops the helper here, since at() on the next line would throw for it.
        // The assertion only leaves this helper, so the calling test still runs its remaining
        // checks.
        ASSERT_TRUE(shown.count(name));
        EXPECT_NEAR(shown.at(name), at, kSlack);
    }
}

// Builds a panel out of bare objects and records when its sequence switches each one on. A test
// calls hiddenPanel() first, because part() makes its object a child of the current `panel`, and
// reveal() watches only the children of that panel.
class PanelRevealTest : public FlowTest {
protected:
    // Both values are static, so they outlive the world of one test and would choose the stars in
    // the next one.
    ~PanelRevealTest() override {
        NewGameController::MissionComplete = false;
        NewGameController::starsNumber = 0;
    }
    GameObject& part(const std::string& name) {
        GameObject& o = world.createObject(name, panel);
        o.setActive(false);
        return o;
    }
    /// Shows the panel and runs `seconds`; the game time at which each part first showed.
    ShownAt reveal(double seconds) {
        panel->setActive(true);
        const double opened = world.time().time;
        ShownAt shownAt;
        // Parts are polled after each frame, so a recorded time is that of the frame's end. Only
        // the first showing is kept: a part that is hidden and shown again keeps its earlier time.
        while (world.time().time - opened < seconds) {
            frame();
            for (GameObject* c : panel->children())
                if (c->activeSelf() && !shownAt.count(c->name())) shownAt[c->name()] = world.time().time - opened;
        }
        return shownAt;
    }
    /// A hidden panel of `name` carrying the component T.
    template <class T>
    T& hiddenPanel(const std::string& name) {
        // This replaces the panel that later part() and reveal() calls act on. A test with two
        // panels has to keep the earlier pointer itself.
        panel = &world.createObject(name);
        panel->setActive(false);
        return panel->addComponent<T>();
    }
    void buildFailedPanel() {
        auto& seq = hiddenPanel<Failed_Canvas_Setting>("Failed_Panel");
        seq.Mainmenu_btn = &part("Mainmenu_btn");
        seq.Restart_btn = &part("Restart_btn");
        seq.Rate_Us_btn = &part("Rate_Us_btn");
    }
    GameObject* panel = nullptr;
};

struct SuccessCase {
    const char* name;
    bool missionComplete;
    int32_t stars;
    ShownAt shownAt;
};
void PrintTo(const SuccessCase& c, std::ostream* os) { *os << c.name; }

class SuccessPanelTest : public PanelRevealTest, public ::testing::WithParamInterface<SuccessCase> {};

TEST_P(SuccessPanelTest, RevealsResultStarsScoreAndButtonsInTime) {
    const SuccessCase& c = GetParam();
    NewGameController::MissionComplete = c.missionComplete;
    NewGameController::starsNumber = c.stars;
    auto& seq = hiddenPanel<canvas_setting>("Success_Panel");
    seq.Result = &part("Result");
    seq.score = &part("score");
    seq.B1 = &part("B1");
    seq.B2 = &part("B2");
    seq.B3 = &part("B3");
    seq.Star1 = &part("Star1");
    seq.Star2 = &part("Star2");
    seq.Star3 = &part("Star3");

    // Twelve seconds outlast the slowest case, whose last button is due at 10.3, so a part that
    // comes late or should not come at all is still seen.
    expectShownAt(reveal(12), c.shownAt);
    EXPECT_FALSE(NewGameController::MissionComplete);
}

INSTANTIATE_TEST_SUITE_P(
    Stars, SuccessPanelTest,
    ::testing::Values(
        SuccessCase{"notComplete", false, 3, {{"Result", 2.3}, {"B2", 3.3}, {"score", 4.8}, {"B1", 6.3}, {"B3", 7.3}}},
        SuccessCase{"one", true, 1,
                    {{"Result", 2.3}, {"Star1", 3.3}, {"B2", 4.3}, {"score", 5.8}, {"B1", 7.3}, {"B3", 8.3}}},
        SuccessCase{"two", true, 2,
                    {{"Result", 2.3}, {"Star1", 3.3}, {"Star2", 4.8}, {"B2", 5.8}, {"score", 7.3}, {"B1", 8.8},
                     {"B3", 9.8}}},
        SuccessCase{"three", true, 3,
                    {{"Result", 2.3}, {"Star1", 3.3}, {"Star2", 4.3}, {"Star3", 5.3}, {"B2", 6.3}, {"score", 7.8},
                     {"B1", 9.3}, {"B3", 10.3}}},
        SuccessCase{"outOfRange", true, 4, {{"Result", 2.3}, {"B2", 4.3}, {"score", 5.8}, {"B1", 7.3}, {"B3", 8.3}}}),
    caseName<SuccessCase>);

// Both panels are built before either is shown, so they share one completed mission. The first
// reveal uses up the static flag, which leaves the second with its Result but no star.
TEST_F(PanelRevealTest, ASecondSuccessPanelShowsNoStars) {
    NewGameController::MissionComplete = true;
    NewGameController::starsNumber = 1;
    GameObject* first = nullptr;
    for (const char* name : {"First", "Second"}) {
        auto& seq = hiddenPanel<canvas_setting>(name);
        seq.Result = &part("Result");
        seq.Star1 = &part("Star1");
        if (!first) first = panel;
    }
    GameObject* second = panel;
    panel = first;
    reveal(6);
    panel = second;
    const auto shownAt = reveal(6);
    // Children keep the order they were made in, so child 1 is Star1 after Result. It proves that
    // the star did go to the first panel.
    EXPECT_TRUE(first->child(1)->activeSelf());
    EXPECT_TRUE(shownAt.count("Result"));
    EXPECT_FALSE(shownAt.count("Star1"));
}

TEST_F(PanelRevealTest, AMissingObjectEndsTheRevealThere) {
    auto& seq = hiddenPanel<canvas_setting>("Success_Panel");
    seq.Result = &part("Result");
    seq.B1 = &part("B1");  // B2 and score are missing
    // Without a completed mission B2 would be due at 3.3 and B1 at 6.3. Nine seconds go past both,
    // so the absent B1 shows that the sequence ended at the null B2 rather than skipping it.
    expectShownAt(reveal(9), {{"Result", 2.3}});
}

TEST_F(PanelRevealTest, StuntSuccessPanelRevealsItsButtons) {
    auto& seq = hiddenPanel<canvas_setting_CarStunts>("MC_Panel");
    seq.B1 = &part("B1");
    seq.B2 = &part("B2");
    seq.B3 = &part("B3");
    expectShownAt(reveal(5), {{"B2", 1.0}, {"B1", 2.5}, {"B3", 3.5}});
}

TEST_F(PanelRevealTest, FailedPanelShowsRestartLast) {
    buildFailedPanel();
    expectShownAt(reveal(3), {{"Rate_Us_btn", 0.5}, {"Mainmenu_btn", 1.0}, {"Restart_btn", 1.5}});
}

TEST_F(PanelRevealTest, ThePanelRevealsOnlyOnce) {
    buildFailedPanel();
    reveal(2);
    panel->setActive(false);
    // The parts stay switched on when only the panel is hidden. Without this loop the second
    // reveal() would record them on its first frame, whether or not the sequence ran again.
    for (GameObject* c : panel->children()) c->setActive(false);
    EXPECT_TRUE(reveal(2).empty());
}

}  // namespace
}  // namespace rc::test::flow
