// The car-physics kit (driving, the control scheme) and the motorbike kit's camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/store/store.h"
#include "kits/bike/bike.h"
#include "kits/car/car_controller.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

// The chosen scheme is static and outlives the world, so it is reset on both sides of a test to
// keep one test's choice out of the next.
class CarTest : public WorldTest {
protected:
    CarTest() { CarController::mobileController = 0; }
    ~CarTest() override { CarController::mobileController = 0; }
    CarController& car() { return world.createObject("Car").addComponent<CarController>(); }
};

TEST_F(CarTest, MobileControllerTakesOnlyTheFourSchemes) {
    struct Case {
        int32_t index;
        int32_t after;
    } cases[] = {{2, 2}, {4, 2}, {-1, 2}, {3, 3}, {1, 1}, {0, 0}, {INT32_MAX, 0}};
    // The cases share one static value, so their order matters. A rejected index leaves the
    // previous choice: 4 and -1 keep the 2 set first, and INT32_MAX keeps the 0 set just before
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CarController::SetMobileController(c.index);
        EXPECT_EQ(CarController::mobileController, c.after);
    }
}

TEST_F(CarTest, PanelShowsTheControlsOfTheChosenScheme) {
    GameObject& canvas = world.createObject("CarCanvas");
    auto& panel = canvas.addComponent<CarControlPanel>();
    GameObject* sets[4];
    for (int i = 0; i < 4; ++i) {
        sets[i] = &world.createObject("Set", &canvas);
        panel.controlSets.emplace_back(sets[i]);
    }
    // The order jumps about, so a change has to switch the previous set off as well as the new one
    // on.
    for (int32_t scheme : {0, 3, 1}) {
        SCOPED_TRACE(scheme);
        CarController::SetMobileController(scheme);
        // Nothing calls the panel directly; it picks up the static choice while the frame runs.
        frame();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(sets[i]->activeSelf(), i == scheme);
    }
}

TEST_F(CarTest, ThrottleAcceleratesToTopSpeedAndSteeringTurns) {
    CarController& c = car();
    c.maxSpeed = 10.f;
    c.acceleration = 10.f;
    c.setInput(1.f, 0.f);
    // Two seconds at 60 frames each. Gaining 10 a second, the car needs about one to reach 10, and
    // the rest shows that the speed is held there.
    frame(120);
    EXPECT_NEAR(c.speed(), 10.f, 1e-4);
    EXPECT_GT(c.transform().position().z, 10.f);
    EXPECT_NEAR(c.transform().position().x, 0.f, 1e-3);

    c.setInput(1.f, 1.f);  // right at full lock
    frame(30);
    // A right turn is a growing yaw, which swings the car from +z towards +x.
    EXPECT_GT(c.transform().eulerAngles().y, 20.f);
    EXPECT_GT(c.transform().position().x, 0.f);
}

TEST_F(CarTest, NoControlMeansNoDriveAndBadInputCountsAsNone) {
    CarController& off = car();
    off.canControl = false;
    off.setInput(1.f, 1.f);
    CarController& bad = car();
    // Infinity has to count as no input too, not as full lock, which is what plain clamping would
    // make of it.
    bad.setInput(std::nanf(""), INFINITY);
    EXPECT_EQ(bad.throttle(), 0.f);
    EXPECT_EQ(bad.steer(), 0.f);
    CarController& big = car();
    // Finite input out of range is clamped instead: 7 becomes 1 and -7 becomes -1.
    big.setInput(7.f, -7.f);
    EXPECT_EQ(big.throttle(), 1.f);
    EXPECT_EQ(big.steer(), -1.f);
    frame(60);
    // An exact comparison, as neither car may creep even slightly in a second.
    EXPECT_EQ(off.transform().position(), Vec3{0.f});
    EXPECT_EQ(bad.transform().position(), Vec3{0.f});
}

TEST_F(CarTest, ReleasedThrottleRollsToAStop) {
    CarController& c = car();
    c.setInput(1.f, 0.f);
    frame(60);
    c.setInput(0.f, 0.f);
    frame(60 * 20);
    // Exactly zero, not merely close to it: coasting has to end in a standstill.
    EXPECT_EQ(c.speed(), 0.f);
}

// Makes bikes that carry their own view points and rider, and a camera that takes both over from
// the bike it is pointed at.
class BikeTest : public WorldTest {
protected:
    BikeController& bike(const char* name, int views) {
        GameObject& b = world.createObject(name);
        auto& c = b.addComponent<BikeController>();
        for (int i = 0; i < views; ++i) {
            GameObject& v = world.createObject("View", &b);
            // The views lie at -4, -5, -6 and so on, so the camera's position tells which one is
            // in use.
            v.transform().setLocalPosition({0, 2, -4.f - static_cast<float>(i)});
            c.cameraViewPoints.emplace_back(&v);
        }
        c.rider = &world.createObject("Rider", &b);
        return c;
    }
    BikeCamera& camera(std::vector<Ref<GameObject>> bikes = {}) {
        GameObject& cam = world.createObject("BikeCam");
        // Inactive while it is being set up, so the bikes are in place before the camera starts.
        cam.setActive(false);
        auto& c = cam.addComponent<BikeCamera>();
        c.bikes = std::move(bikes);
        // Without smoothing the camera is at its view after one frame, which lets a test compare
        // positions directly.
        c.smoothing = 0.f;
        cam.setActive(true);
        return c;
    }
};

TEST_F(BikeTest, PointingTheCameraTakesTheBikesViewsAndRider) {
    BikeController& a = bike("BikeA", 2);
    BikeController& b = bike("BikeB", 3);
    BikeCamera& cam = camera();
    cam.setTarget(&a.gameObject());
    cam.SwitchView();
    EXPECT_EQ(cam.viewSwitchCount, 1);
    cam.setTarget(&b.gameObject());
    EXPECT_EQ(cam.target.get(), &b.gameObject());
    // The counter starts again with the new bike, although SwitchView had moved it to 1 on the
    // first.
    EXPECT_EQ(cam.viewSwitchCount, 0);
    EXPECT_EQ(cam.viewPoints, b.cameraViewPoints);
    EXPECT_EQ(cam.rider, b.rider);

    // The counter cycles through the view points.
    for (int press = 0; press < 4; ++press) {
        SCOPED_TRACE(press);
        frame();
        // With three views, presses 0 to 3 expect views 0, 1, 2 and 0 again; the fourth pass
        // proves the wrap.
        const Vec3 want = b.cameraViewPoints[static_cast<size_t>(press) % 3]->transform().position();
        EXPECT_NEAR(glm::distance(cam.transform().position(), want), 0.f, 1e-4);
        cam.SwitchView();
    }

    GameObject& plain = world.createObject("NotABike");
    // A target that is no bike has to clear what the last one gave, or the camera would go on
    // using BikeB's views and rider.
    cam.setTarget(&plain);
    EXPECT_TRUE(cam.viewPoints.empty());
    EXPECT_FALSE(cam.rider);
}

TEST_F(BikeTest, CameraStartsOnTheBikeOfTheChosenCharacter) {
    struct Case {
        int32_t character;
        int want;  // index into the bikes, -1: the scene's own target stays
    } cases[] = {{1, 1}, {0, 0}, {2, -1}, {-1, -1}};
    BikeController& a = bike("BikeA", 1);
    BikeController& b = bike("BikeB", 1);
    GameObject* bikes[] = {&a.gameObject(), &b.gameObject()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        // Stored before the camera goes active, as the choice decides what it starts on.
        world.store().setInt("CurrentItemInPlay", c.character);
        GameObject& scenes = world.createObject("SceneTarget");
        GameObject& cam = world.createObject("BikeCam");
        cam.setActive(false);
        auto& bc = cam.addComponent<BikeCamera>();
        bc.bikes = {bikes[0], bikes[1]};
        bc.target = &scenes;
        cam.setActive(true);
        frame();
        // Character 1 picks BikeB. With two bikes, 2 is past the end and -1 before the start, so
        // the target set above stays.
        EXPECT_EQ(bc.target.get(), c.want < 0 ? &scenes : bikes[c.want]);
    }
}

}  // namespace
}  // namespace rc::test
