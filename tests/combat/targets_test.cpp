// Tanks, aircraft, wrecks, traffic targets, the key point and cage, and the
// level triggers.
#include "combat/buildings_off.h"
#include "combat/cage_destroy.h"
#include "combat/coin_enemy.h"
#include "combat/fire_reactions.h"
#include "combat/kil_plus_plus.h"
#include "combat/level_triggers.h"
#include "combat/target_its.h"
#include "combat/traffic_targets.h"
#include "combat/vehicle_targets.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/particle_system.h"
#include "engine/services/log.h"
#include "engine/ui/image.h"
#include "forms/form_numbers.h"
#include "tests/combat/combat_fixture.h"

namespace rc::test {
namespace {

using TargetsTest = CombatTest;

// Runs the same sequence for both vehicle types: a wrong tag does nothing, the right one destroys
// the vehicle, reveals the group and leaves an explosion that removes itself.
TEST_F(TargetsTest, TankAndAircraftRevealTheirGroupAndCountNoKill) {
    for (bool tank : {true, false}) {
        SCOPED_TRACE(tank ? "tank" : "aircraft");
        GameObject& group = world.createObject("Group");
        group.setActive(false);
        Ref<GameObject> v = &body("Vehicle");
        v->transform().setPosition({5, 0, 5});
        // The cast gives both branches the common base type; two sibling classes alone would not
        // form a valid conditional expression.
        VehicleTarget& target = tank ? static_cast<VehicleTarget&>(v->addComponent<TankDestroy>())
                                     : v->addComponent<AirCraft_Destroy>();
        auto& awaz = v->addComponent<AudioSource>();
        awaz.playOnAwake = false;
        target.Awaz = &awaz;
        target.Boom = ref(asset("Boom"));
        target.Enemies = &group;
        hit(*v, "Goli");
        EXPECT_TRUE(v);
        // The qualifying tag differs by type: a Rocket for the tank, a SpecialPower for the
        // aircraft.
        GameObject& shot = body("Shot", tank ? "Rocket" : "SpecialPower");
        // The contact is started directly on the two colliders. ASSERT ends the test if it is
        // refused, since the checks after it would then say nothing about the vehicle.
        ASSERT_TRUE(world.physics().forceContactBegin(*shot.getComponent<Collider>(), *v->getComponent<Collider>()));
        frame(2);
        EXPECT_FALSE(v);
        EXPECT_TRUE(group.activeSelf());
        EXPECT_EQ(NewGameController::Kill, 0);
        GameObject* boom = world.find("Boom");
        ASSERT_TRUE(boom);
        // The vehicle stood at height 0, so the explosion is raised by 4.5.
        EXPECT_NEAR(boom->transform().position().y, 4.5f, 1e-4f);
        waitReal(5.1);
        EXPECT_EQ(countNamed("Boom"), 0u);
        world.destroy(group);
        world.destroy(shot);
        frame();
    }
}

TEST_F(TargetsTest, DestructiblesMakeOneWreckAndDropCoinsByMember) {
    struct Case {
        const char* name;
        const char* tag;
        const char* effect;
        float height;
        double effectLife, wreckLife;
        bool coins;
    };
    // The class and the tag together choose the outcome. Fire_Reaction_Kelvo appears twice because
    // a bullet gives it the Blast at ground level for 2 s, while a missile gives it BoomFx at 4.5
    // for 3.5 s.
    const Case cases[] = {
        {"Fire_Reaction", "Power", "Blast", 0.f, 2.0, 5.0, false},
        {"Fire_Reaction_Coins", "Rocket", "BoomFx", 1.8f, 2.0, 2.0, true},
        {"Fire_Reaction_Kelvo on a bullet", "E_Plane", "Blast", 0.f, 2.0, 5.0, true},
        {"Fire_Reaction_Kelvo on a missile", "Rocket", "BoomFx", 4.5f, 3.5, 5.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& intact = world.createObject("Intact");
        intact.transform().setPosition({0, 0, 10});
        // The zone is a child of the intact object, which the reaction finds as parent_1 and hides
        // as a whole when it is hit.
        GameObject& zone = body("Zone", "Untagged", &intact);
        // Made a std::string so that the comparisons below look at the text; comparing the char
        // pointers would compare addresses.
        const std::string name = c.name;
        FireReaction* r = name == "Fire_Reaction"         ? static_cast<FireReaction*>(&zone.addComponent<Fire_Reaction>())
                          : name == "Fire_Reaction_Coins" ? static_cast<FireReaction*>(&zone.addComponent<Fire_Reaction_Coins>())
                                                          : &zone.addComponent<Fire_Reaction_Kelvo>();
        r->spawnCar = ref(asset("Wreck"));
        GameObject& blast = asset("Blast");
        blast.addComponent<ParticleSystem>().playOnAwake = false;
        r->blastparticle = ref(blast);
        GameObject& boom = asset("BoomFx");
        boom.addComponent<ParticleSystem>().playOnAwake = false;
        r->boomparticle = ref(boom);
        // Set for every class, so the count of zero for Fire_Reaction shows that it drops no coins
        // even when it has a template.
        r->coins = ref(asset("CoinDrop"));
        frame();
        EXPECT_EQ(r->parent_1.get(), &intact);
        hit(zone, "Goli");  // not a qualifying tag
        EXPECT_TRUE(intact.activeSelf());
        hit(zone, c.tag);
        EXPECT_FALSE(intact.activeSelf());
        EXPECT_EQ(countNamed("Wreck"), 1u);
        GameObject* fx = world.find(c.effect);
        ASSERT_TRUE(fx);
        EXPECT_NEAR(fx->transform().position().y, c.height, 1e-4f);
        EXPECT_EQ(countNamed("CoinDrop"), c.coins ? 1u : 0u);
        // The waits add up to 0.1 s before the effect's end, 0.1 s after it, and 0.1 s after the
        // wreck's end. For the Kelvo missile row that is 3.4, 3.6 and 5.1 s; for the coins row the
        // last wait is zero, as both end at 2 s.
        waitReal(c.effectLife - 0.1);
        EXPECT_EQ(countNamed(c.effect), 1u);
        waitReal(0.2);
        EXPECT_EQ(countNamed(c.effect), 0u);
        waitReal(c.wreckLife - c.effectLife);
        EXPECT_EQ(countNamed("Wreck"), 0u);
        EXPECT_EQ(NewGameController::Kill, 0);
        world.destroy(intact);
        // Later rows expect exactly one CoinDrop, so coins from the earlier rows need time to
        // disappear first.
        waitReal(20);
    }
}

// A target adds to Kill on every second contact, once for each entry of its level list that equals
// the current level.
TEST_F(TargetsTest, TrafficTargetsCountEverySecondBulletPerListedLevel) {
    setLevel(10);
    GameObject& taxi = body("Taxi");
    auto& t = taxi.addComponent<Car_TaxiITSCarDestroy>();
    t.car_destroy_levls = {10, 30};
    GameObject& bus = body("Bus");
    bus.transform().setPosition({10, 0, 0});
    bus.addComponent<Car_BusITSBusDestroy>().car_destroy_levls = {10, 10};
    GameObject& red = body("Red");
    red.transform().setPosition({20, 0, 0});
    red.addComponent<Car_RedishITSCarDestroy>().car_destroy_levls = {11};
    frame();
    std::vector<int32_t> kills;
    for (int i = 0; i < 6; ++i) {
        hit(taxi, "E_Plane");
        kills.push_back(NewGameController::Kill);
    }
    // Starting from the first hit, the odd contacts add nothing and the even ones add one.
    EXPECT_EQ(kills, (std::vector<int32_t>{0, 1, 1, 2, 2, 3}));
    // A contact of another kind counts towards the hits.
    hit(taxi, "Player");
    // This is the seventh bullet but the eighth contact. Kill goes from 3 to 4 only because the
    // player's contact was counted too.
    hit(taxi, "E_Plane");
    EXPECT_EQ(NewGameController::Kill, 4);
    hit(bus, "E_Plane");
    hit(bus, "E_Plane");
    // One pair of hits adds two, from 4 to 6, because both entries match.
    EXPECT_EQ(NewGameController::Kill, 6);  // level 10 listed twice
    hit(red, "E_Plane");
    hit(red, "E_Plane");
    EXPECT_EQ(NewGameController::Kill, 6);  // not listed for this level
    // Counting does not remove the target, which is why the taxi could be scored four times.
    EXPECT_TRUE(taxi.activeSelf());
}

TEST_F(TargetsTest, KeyPointPlaysTheKeyTakingThenCountsAndGoes) {
    setCharacter(1);
    Ref<GameObject> key = &world.createObject("KeyPoint");
    key->addComponent<BoxCollider>().isTrigger = true;
    auto& k = key->addComponent<KilPlusPlus>();
    GameObject& marker = world.createObject("CageMarker");
    k.cagefalse = &marker;
    for (int i = 0; i < 3; ++i) {
        GameObject& model = world.createObject("KeyPick");
        model.addComponent<Animator>();
        k.playerskeypick.emplace_back(&model);
    }
    // Creation already ran: choose again for the stored character.
    k.awake();
    EXPECT_EQ(k.playerkey.get(), k.playerskeypick[1].get());
    hit(*key, "Enemy");
    // A collider that is still enabled shows that the enemy did not start the sequence.
    EXPECT_TRUE(key->getComponent<BoxCollider>()->enabled());
    GameObject& hero = body("Hero", "Player");
    touch(hero, *key);
    EXPECT_EQ(k.playerskeypick[1]->getComponent<Animator>()->state, "Take 001");
    // The collider goes off at the touch, well before the kill is counted, so the same key cannot
    // be taken twice during the animation.
    EXPECT_FALSE(key->getComponent<BoxCollider>()->enabled());
    // The count, the hidden marker and the removal of the key come together between 1.4 and 1.6 s
    // after the touch.
    waitReal(1.4);
    EXPECT_EQ(NewGameController::Kill, 0);
    waitReal(0.2);
    EXPECT_EQ(NewGameController::Kill, 1);
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_FALSE(key);
}

TEST_F(TargetsTest, EnemyCoinCountsEveryTouchAndTheCageOpensOnTheLastKill) {
    GameObject& coin = body("EnemyCoin");
    coin.addComponent<coin_Enemy>();
    GameObject& cage = world.createObject("Cage");
    GameObject& figure = world.createObject("Prisoner");
    figure.addComponent<Animator>();
    auto& c = world.createObject("CageArea").addComponent<CageDestroy>();
    c.Cage = &cage;
    c.anim = &figure;
    // The cage opens when Kill reaches this number, so the first coin touch leaves it closed and
    // the second opens it.
    NewGameController::LevelEnemies = 2;
    GameObject& hero = body("Hero", "Player");
    touch(hero, coin);
    EXPECT_EQ(NewGameController::Kill, 1);
    EXPECT_TRUE(cage.activeSelf());
    // The hero has to leave before touching again, so that the second touch is a new contact. The
    // enemy's contact in between adds nothing, or Kill would end at 3.
    part(hero, coin);
    hit(coin, "Enemy");
    touch(hero, coin);
    EXPECT_EQ(NewGameController::Kill, 2);
    EXPECT_TRUE(coin.activeSelf());
    EXPECT_FALSE(cage.activeSelf());
    EXPECT_EQ(figure.getComponent<Animator>()->state, "mixamo_com2");
}

TEST_F(TargetsTest, GoalAndStopTriggersTakeOverTheScreenAndTheClock) {
    GameObject& success = world.createObject("MissionSucces");
    success.setActive(false);
    GameObject& mobile = world.createObject("Mobile");
    GameObject& swim = world.createObject("Swim");
    GameObject& stick = world.createObject("Joystick");
    // The trigger is given no reference to the joystick, which it has to find by this tag. Only
    // the Image is switched off.
    stick.setTag("JoyStick1");
    Image& img = stick.addComponent<Image>();
    GameObject& goal = body("Goal");
    auto& g = goal.addComponent<CubeScript>();
    g.MissionSucces = &success;
    g.Mobilecntrls = &mobile;
    g.Swimcntrls = &swim;
    hit(goal, "Enemy");
    EXPECT_FALSE(success.activeSelf());
    GameObject& hero = body("Hero", "Player");
    touch(hero, goal);
    EXPECT_TRUE(success.activeSelf());
    EXPECT_FALSE(mobile.activeSelf());
    EXPECT_FALSE(swim.activeSelf());
    EXPECT_FALSE(img.enabled());
    // The goal slows the clock to a thousandth but does not stop it, unlike the stop trigger
    // below, which sets it to zero.
    EXPECT_DOUBLE_EQ(world.timeScale(), 0.001);

    // Back to normal speed, so the second trigger does not start from the nearly frozen clock left
    // by the first.
    world.setTimeScale(1);
    GameObject& panel = world.createObject("R_Panel");
    panel.setActive(false);
    GameObject& pause = world.createObject("Pausebtn");
    GameObject& stop = body("Stop");
    auto& f = stop.addComponent<for_Check>();
    f.R_Panel = &panel;
    f.Pausebtn = &pause;
    touch(hero, stop);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(pause.activeSelf());
    EXPECT_DOUBLE_EQ(world.timeScale(), 0.0);
}

// The anchor has no position of its own: the static vehicleNumber decides which camera it copies,
// the rig given to it or the one found by the CarCam tag.
TEST_F(TargetsTest, TrafficAnchorFollowsTheRobotCameraOnFootAndTheCarCameraWhileDriving) {
    GameObject& rig = world.createObject("Rig");
    rig.transform().setPosition({1, 2, 3});
    GameObject& carCam = world.createObject("CarCam");
    carCam.setTag("CarCam");
    carCam.transform().setPosition({-5, 1, 0});
    GameObject& anchor = world.createObject("Anchor");
    anchor.addComponent<Target_ITS>().Robot_cam = &rig;
    frame(2);
    // The anchor was created at the origin, so reaching the rig's position proves that it was
    // moved.
    EXPECT_NEAR(glm::distance(anchor.transform().position(), Vec3{1, 2, 3}), 0.f, 1e-4f);
    SpidoEnvironmentCars::vehicleNumber = 1;
    frame(2);
    EXPECT_NEAR(glm::distance(anchor.transform().position(), Vec3{-5, 1, 0}), 0.f, 1e-4f);
    Flying_Bat_Button::VehNum = 2;  // riding a bat: the last target stays
    SpidoEnvironmentCars::vehicleNumber = 0;
    carCam.transform().setPosition({9, 9, 9});
    frame(2);
    EXPECT_NEAR(glm::distance(anchor.transform().position(), Vec3{1, 2, 3}), 0.f, 1e-4f);
}

// This contact comes from real movement through the physics, not from the fixture's contact
// helpers.
TEST_F(TargetsTest, ClimbableBuildingsRunIntoAreHidden) {
    GameObject& hero = world.createObject("Hero");
    hero.addComponent<CapsuleCollider>();
    Rigidbody& rb = hero.addComponent<Rigidbody>();
    rb.useGravity = false;
    hero.addComponent<BuildingsOff>();
    GameObject& building = world.createObject("Building");
    building.setTag("FreeClimb");
    building.addComponent<BoxCollider>().size = {4, 10, 4};
    // With a depth of 4 the box runs from z = 1 to z = 5. At 5 units/s the hero would cover 2.5
    // units in the half second waited, enough to run into its near face.
    building.transform().setPosition({0, 0, 3});
    rb.setVelocity({0, 0, 5});
    waitReal(0.5);
    EXPECT_FALSE(building.activeSelf());
    EXPECT_TRUE(world.log().contains("Buildings"));
}

}  // namespace
}  // namespace rc::test
