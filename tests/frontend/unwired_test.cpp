// Every front-end component on a bare object, with no scene setting wired: its
// hooks and every operation (with odd arguments) run without harm.
#include "game/game_registry.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

// Smoke test that puts one component on an otherwise empty object and calls each operation its
// type lists, looking only for crashes and failed checks. Types are registered first because the
// test looks the component up by name.
class UnwiredTest : public WorldTest, public ::testing::WithParamInterface<const char*> {
protected:
    UnwiredTest() { registerAllTypes(); }
};

TEST_P(UnwiredTest, HooksAndOperationsRunWithNothingWired) {
    const TypeInfo* type = TypeRegistry::instance().find(GetParam());
    ASSERT_NE(type, nullptr);
    GameObject& o = world.createObject("Bare");
    o.setTag("sound");
    Component& c = o.addComponent(*type);
    frame(2);
    for (const OpInfo& op : type->ops) {
        SCOPED_TRACE(op.name);
        // Integers at zero, below it and above it, plus a string, go to each operation whatever
        // argument it expects.
        for (Value arg : {Value(int32_t{0}), Value(int32_t{-1}), Value(int32_t{7}), Value(std::string("x"))}) {
            // An operation may switch its own object off; the next call should still meet an
            // active one.
            if (!c.gameObject().activeSelf()) c.gameObject().setActive(true);
            callOp(c, op.name, arg);
            frame();
        }
    }
    waitReal(10);  // delayed calls and routines come due
    SUCCEED();
}

// Each name becomes a separate test with a fresh fixture, so one failure does not hide the rest.
INSTANTIATE_TEST_SUITE_P(FrontEnd, UnwiredTest,
                         ::testing::Values("Handling", "exit_setting", "animationsetting", "IntegrationDailyRewards",
                                           "PersistentMusic", "PersistentObject", "Profile_Picture", "inapppurchase11",
                                           "MainPlayerIAP", "InappAnimation", "InappDragonFire", "InappShootings",
                                           "InappFireDirectionCar", "InappFireDirectionJet", "iap_car_hand_script",
                                           "iap_robot_hand_script", "off_hand", "SwipeArea", "DailyRewards",
                                           "ScoreDailyRewards"));

}  // namespace
}  // namespace rc::test
