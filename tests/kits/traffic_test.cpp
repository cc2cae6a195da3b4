// The traffic kit: vehicles spawn on lanes within the radius, drive, and go beyond it.
#include <gtest/gtest.h>

#include "kits/traffic/traffic_system.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

// Builds an inactive TrafficSystem with one template and an anchor, so a test can add lanes and
// set limits before start() switches it on. The anchor is left where it was created, so the tests
// measure distances from the origin.
class TrafficTest : public WorldTest {
protected:
    TrafficTest() {
        GameObject& taxi = world.createAsset("Taxi");
        taxi.setTag("Traffic");
        taxiTpl.root = &taxi;
        anchor = &world.createObject("Target_ITS");
        GameObject& t = world.createObject("Traffic");
        // Switched off before the component is added: otherwise spawning could begin before the
        // test has added its lanes.
        t.setActive(false);
        traffic = &t.addComponent<TrafficSystem>();
        traffic->anchor = anchor;
        traffic->vehicles = {taxiTpl};
        traffic->radius = 50.f;
        // With no keep-clear distance and no interval, what limits spawning by default is the
        // radius, the spacing and maxVehicles.
        traffic->minSpawnDistance = 0.f;
        traffic->spawnInterval = 0.f;
        traffic->spacing = 4.f;
    }
    /// A straight lane along x at depth z, one waypoint every `gap` units.
    GameObject& lane(float z, float fromX, float toX, float gap) {
        GameObject& l = world.createObject("Lane");
        // The end is inclusive: (0, 30, 30) gives two waypoints and (10, 10, 1) gives one.
        for (float x = fromX; x <= toX; x += gap) {
            GameObject& w = world.createObject("Waypoint", &l);
            w.transform().setPosition({x, 0, z});
        }
        traffic->lanes.emplace_back(&l);
        return l;
    }
    void start() { traffic->gameObject().setActive(true); }
    TemplateRef taxiTpl;
    GameObject* anchor = nullptr;
    TrafficSystem* traffic = nullptr;
};

TEST_F(TrafficTest, SpawnsOnlyWithinTheRadiusUpToTheMaximum) {
    lane(0, -200, 200, 10);
    lane(30, -200, 200, 10);
    lane(120, -200, 200, 10);  // wholly out of reach
    traffic->maxVehicles = 6;
    // Parked vehicles stay where they spawned, so the positions checked below are the spawn
    // positions.
    traffic->speed = 0.f;
    start();
    frame(30);
    ASSERT_EQ(traffic->vehicleCount(), 6u);
    for (GameObject* v : traffic->spawned()) {
        const Vec3 p = v->transform().position();
        // Measured flat on the ground. On the lane at z = 30 this allows x up to 40 either way,
        // since 30 and 40 make 50.
        EXPECT_LE(glm::length(Vec3(p.x, 0, p.z)), 50.f) << p.x << "," << p.z;
        EXPECT_NE(p.z, 120.f);
    }
    EXPECT_EQ(world.countWithTag("Traffic"), 6u);
}

TEST_F(TrafficTest, KeepsClearOfTheAnchorAndOfEachOther) {
    lane(0, -40, 40, 2);
    traffic->minSpawnDistance = 15.f;
    traffic->spacing = 6.f;
    // More than the lane can hold: from 15 to 40 on either side there is room for five cars 6
    // apart, so the spacing is the limit and not this number.
    traffic->maxVehicles = 100;
    traffic->speed = 0.f;
    start();
    frame(60);
    const auto cars = traffic->spawned();
    // Without a car the loops below would pass without checking anything.
    ASSERT_FALSE(cars.empty());
    for (size_t i = 0; i < cars.size(); ++i) {
        const Vec3 p = cars[i]->transform().position();
        EXPECT_GE(std::abs(p.x), 15.f);
        for (size_t j = i + 1; j < cars.size(); ++j)
            EXPECT_GE(glm::distance(p, cars[j]->transform().position()), 6.f);
    }
}

TEST_F(TrafficTest, DrivesAlongTheLoopAndDespawnsBeyondTheRadius) {
    GameObject& l = lane(0, 0, 30, 30);  // two waypoints: (0,0,0) and (30,0,0)
    traffic->maxVehicles = 1;
    traffic->spacing = 0.f;
    traffic->speed = 6.f;
    start();
    frame();
    ASSERT_EQ(traffic->vehicleCount(), 1u);
    GameObject* car = traffic->spawned()[0];
    const Vec3 from = car->transform().position();
    // The car may have spawned on either waypoint; its goal is the other one.
    const Vec3 goal = l.child(from.x == 0.f ? 1 : 0)->transform().position();
    frame(60);  // one second: 6 units towards the other waypoint
    EXPECT_NEAR(glm::distance(car->transform().position(), from), 6.f, 0.2f);
    // The lane is 30 long, so 6 driven leaves 24. Both distances together show that it went
    // straight towards the goal.
    EXPECT_NEAR(glm::distance(car->transform().position(), goal), 24.f, 0.2f);

    // The Ref turns false once the object is destroyed, whereas the raw pointer would dangle.
    Ref<GameObject> gone = car;
    anchor->transform().setPosition({500, 0, 0});  // the hero is far away now
    frame(2);
    EXPECT_FALSE(gone);
    // The lane is now at least 470 away from the anchor, so no replacement may spawn either.
    EXPECT_EQ(traffic->vehicleCount(), 0u);
}

TEST_F(TrafficTest, VehicleRemovedByOthersFreesItsPlace) {
    lane(0, 10, 10, 1);  // one waypoint
    traffic->maxVehicles = 1;
    traffic->speed = 0.f;
    start();
    frame();
    ASSERT_EQ(traffic->vehicleCount(), 1u);
    // Destroyed behind the system's back. With a maximum of one, the dead entry has to stop
    // counting before another can spawn.
    world.destroy(*traffic->spawned()[0]);
    frame(3);
    EXPECT_EQ(traffic->vehicleCount(), 1u);  // a new one took the spot
}

TEST_F(TrafficTest, NothingToSpawnFromIsQuiet) {
    traffic->vehicles = {TemplateRef{}};  // an unset template
    lane(0, 0, 10, 5);
    start();
    frame(10);
    EXPECT_EQ(traffic->vehicleCount(), 0u);
    // The second half turns it round: a usable template, but no lane to put it on.
    traffic->lanes.clear();
    traffic->vehicles = {taxiTpl};
    frame(10);
    EXPECT_EQ(traffic->vehicleCount(), 0u);
}

}  // namespace
}  // namespace rc::test
