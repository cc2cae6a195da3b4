// The forms in the real content: levels 5 and 26 hold one place of every form,
// wired to the controller's rides, cars and canvases; the tutorial holds the car
// lesson and the main menu the steering-scheme buttons.
#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/scene/content_library.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "flow/level_manager.h"
#include "flow/new_game_controller.h"
#include "forms/car_button_on.h"
#include "common/stored_keys.h"
#include "forms/form_numbers.h"
#include "game/game_registry.h"
#include "engine/media/audio_source.h"
#include "kits/character/enemy_ai.h"
#include "kits/minimap/minimap.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

// Runs the same wiring checks on the shipped scenes, once for each pair of level number and level
// mode. The static mode and the CurrentLevel key must both be set before open(), because they
// decide which level the scene shows.
class FormsContentTest : public WorldTest, public ::testing::WithParamInterface<std::pair<int32_t, int32_t>> {
protected:
    FormsContentTest() { registerAllTypes(); }
    ~FormsContentTest() override {
        // The mode is static and would carry over into the next test.
        LevelManager::levelMode = 0;
    }
    void open(const std::string& scene) {
        // A failed load leaves only this helper. The test itself goes on and stops at its own
        // check for the controller.
        ASSERT_TRUE(world.scenes().load(scene));
        frame(2);
        // Every content error is reported as its own failure, so one run lists them all.
        for (const ContentError& e : content.lastSceneErrors()) ADD_FAILURE() << e.text();
    }
    /// The one active component of class T, with its object's trigger.
    template <class T>
    T* onlyOne() {
        // A wrong count is recorded as a failure but does not stop the test: with several matches
        // the first is returned, with none a null pointer, which the caller must check before
        // using it.
        auto all = world.findComponents<T>();
        EXPECT_EQ(all.size(), 1u) << T::kTypeName;
        return all.empty() ? nullptr : all.front();
    }
    // True only for a button with exactly one click binding that matches in object, component
    // class and method name. A second binding makes it false even when the first is right, since
    // one press would then do two things.
    static bool boundTo(const GameObject& button, const Component& c, const std::string& op) {
        const Button* b = button.getComponent<Button>();
        if (!b || b->onClick.size() != 1) return false;
        const ClickBinding& k = b->onClick.front();
        return k.target.get() == &c.gameObject() && k.component == c.type().name && k.op == op;
    }
    static bool ownTrigger(const Component& c) {
        const Collider* z = c.getComponent<Collider>();
        return z && z->isTrigger;
    }
    ContentLibrary content{world, RC_CONTENT_DIR};
};

TEST_P(FormsContentTest, TheLevelHoldsOnePlaceOfEveryFormWiredToTheController) {
    const auto [level, mode] = GetParam();
    LevelManager::levelMode = mode;
    keys::CurrentLevel.write(world.store(), level);
    open("GamePlay");
    auto* ctl = world.findComponent<NewGameController>();
    ASSERT_TRUE(ctl);
    auto* map = onlyOne<MiniMap>();
    ASSERT_TRUE(map);
    EXPECT_EQ(world.findComponents<MiniMap>(), std::vector<MiniMap*>{map});

    // Entries are compared by identity and position, not as sets: index i has to be the same
    // character in the form's list and in the controller's.
    auto heroesMatch = [&](const std::vector<Ref<GameObject>>& players) {
        if (players.size() != ctl->PlayerFromIAP.size()) return false;
        for (size_t i = 0; i < players.size(); ++i)
            if (players[i].get() != ctl->PlayerFromIAP[i].get()) return false;
        return true;
    };
    auto backButtons = [&](const Component& c, const std::vector<Ref<GameObject>>& buttons, const std::string& op) {
        EXPECT_EQ(buttons.size(), ctl->PlayerFromIAP.size());
        // There is one way back per character. An empty entry fails the expectation before the
        // button is dereferenced.
        for (const auto& b : buttons) EXPECT_TRUE(b && boundTo(*b, c, op)) << c.type().name;
    };
    // Pairs each station with the ride and canvas it must share with the controller. The four
    // classes have RideStation in common, so a single loop can check them.
    const std::pair<RideStation*, std::pair<GameObject*, GameObject*>> rides[] = {
        {onlyOne<Flying_Bat_Button>(), {ctl->BatRed.get(), ctl->BatRedCanvas.get()}},
        {onlyOne<Flying_YelloBat_Button>(), {ctl->BatYellow.get(), ctl->BatYellowCanvas.get()}},
        {onlyOne<Flying_Car_Button>(), {ctl->FlyCar.get(), ctl->FlyCarCanvas.get()}},
        {onlyOne<Flying_Chair_Button>(), {ctl->FlyChair.get(), ctl->FlyChairCanvas.get()}},
    };
    for (auto [s, ride] : rides) {
        ASSERT_TRUE(s);
        SCOPED_TRACE(s->type().name);
        EXPECT_TRUE(ownTrigger(*s));
        // Looking up the base class finds any of the four kinds, so this also rules out two
        // different stations on one object.
        EXPECT_EQ(s->gameObject().getComponents<RideStation>().size(), 1u);
        EXPECT_EQ(s->ride.get(), ride.first);
        EXPECT_EQ(s->RedBatUI.get(), ride.second);
        EXPECT_EQ(s->MiniMap.get(), &map->gameObject());
        EXPECT_EQ(s->PlayerGoliBtn.get(), ctl->player_fire_btn.get());
        EXPECT_TRUE(heroesMatch(s->PLayers));
        // Stations that seat the robot need one seated figure per character; for the others the
        // list must be empty.
        EXPECT_EQ(s->SitonBatRobots.size(), s->seatsRobot() ? ctl->PlayerFromIAP.size() : 0u);
        backButtons(*s, s->RobotProfiles, "BattoRobot");
        EXPECT_TRUE(s->Bat_Panel && !s->Bat_Panel->activeSelf());
        EXPECT_TRUE(s->BatHeightText);
    }

    auto* car = onlyOne<SpidoEnvironmentCars>();
    auto* getIn = onlyOne<CarButtonON>();
    // This stops the test when the controller's lists are empty, because entry 0 of both is read
    // below.
    ASSERT_TRUE(car && getIn && !ctl->Cars.empty() && !ctl->car_canvases.empty());
    EXPECT_EQ(car->Car_Active, 0);
    EXPECT_EQ(car->Car.get(), ctl->Cars[0].get());
    EXPECT_EQ(car->Car_Canvas.get(), ctl->car_canvases[0].get());
    EXPECT_EQ(car->MiniMap.get(), &map->gameObject());
    EXPECT_TRUE(heroesMatch(car->PLayers));
    backButtons(*car, car->RobotProfiles, "Car_to_Robot");
    EXPECT_TRUE(ownTrigger(*getIn));
    ASSERT_TRUE(getIn->Car_Button_ON);
    // The car form is split over two components: CarButtonON holds the trigger zone and
    // SpidoEnvironmentCars does the switching. They must share the same button, and a press on it
    // has to reach the car component.
    EXPECT_EQ(getIn->Car_Button_ON.get(), car->CarBtn.get());
    EXPECT_TRUE(boundTo(*getIn->Car_Button_ON, *car, "Robot_to_Car"));
    EXPECT_TRUE(car->Car_Camera && car->Car_Camera->compareTag("CarCam"));

    auto* chair = onlyOne<WheelChairEnv>();
    ASSERT_TRUE(chair);
    EXPECT_TRUE(ownTrigger(*chair));
    EXPECT_EQ(chair->Car.get(), ctl->WheelChair.get());
    EXPECT_EQ(chair->Car_Canvas.get(), ctl->wheelchairCanvas.get());
    EXPECT_TRUE(heroesMatch(chair->PLayers));
    EXPECT_EQ(chair->SitonWheelChair.size(), ctl->PlayerFromIAP.size());
    backButtons(*chair, chair->RobotProfiles, "Car_to_Robot");
    ASSERT_TRUE(chair->FunSound);
    EXPECT_EQ(chair->FunSound->gameObject().name(), "FunSound");
    // The object may hold just one source, so a lookup of the audio source on it cannot pick a
    // different one.
    EXPECT_EQ(chair->FunSound->gameObject().getComponents<AudioSource>().size(), 1u);

    // The open area holds no zone and no enemy sees into it.
    auto inArea = [](Vec3 p) { return p.x >= -50 && p.x <= 90 && p.z >= -125 && p.z <= -50; };
    world.forEachObject([&](GameObject& o) {
        // The test uses the position of the trigger's object, not the extent of the collider. A
        // large zone centred outside the area therefore passes even if it reaches in.
        for (Collider* c : o.getComponents<Collider>())
            EXPECT_FALSE(c->isTrigger && inArea(o.transform().position())) << o.name();
        return true;
    });
    for (auto* ai : world.findComponents<EnemyAIController>()) {
        const Vec3 p = ai->transform().position();
        // Distance on the ground from the enemy to the rectangle; each axis counts as 0 while the
        // enemy is within its span. At x 100, z -140 this gives dx 10 and dz 15, about 18.03 in
        // all, so a sight radius of 18 passes and 19 fails.
        const float dx = std::max({-50.f - p.x, 0.f, p.x - 90.f}), dz = std::max({-125.f - p.z, 0.f, p.z + 50.f});
        EXPECT_GT(std::hypot(dx, dz), ai->sightRadius);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FormsContentTest, ::testing::Values(std::pair{5, 1}, std::pair{26, 2}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.first); });

}  // namespace
}  // namespace rc::test
