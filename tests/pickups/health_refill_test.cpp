/*
 * Drives the health station through its outcomes: a notice for a hero who is healthy enough, an
 * offered refill for one who is not, the cut-scene that carries out the refill, and a declined
 * offer. A contact decides between notice and prompt, and the prompt's two answers are then called
 * directly as methods. The refill hides the controls and map and moves the hero away, so the tests
 * check that all of it is restored.
 */
#include "pickups/health_refill_container.h"

#include "tests/common/play_fixture.h"

namespace rc::test {
namespace {

class HealthStationTest : public PlayTest {
protected:
    HealthStationTest() {
        GameObject& s = trigger("Station");
        station = &s.addComponent<HealthRefillContainer>();
        station->Players = {&obj("Other"), hero};
        GameObject& standing = obj("Standing1", false);
        // Placed off the origin so that the hero's return point, checked after the refill, can be
        // told apart from where he began.
        standing.transform().setPosition({3, 0, 40});
        station->Standingplayers = {&obj("Standing0", false), &standing};
        // Each row pairs a member pointer with an object name and its starting state. Controls,
        // play camera and map begin on and the rest off, which is the state the station must
        // return to after a refill.
        for (auto [field, name, on] : std::initializer_list<std::tuple<Ref<GameObject> HealthRefillContainer::*, const char*, bool>>{
                 {&HealthRefillContainer::EnoughHealth, "Enough", false},
                 {&HealthRefillContainer::HealthEnergizer, "Prompt", false},
                 {&HealthRefillContainer::MobileControls, "Controls", true},
                 {&HealthRefillContainer::PlayerCam, "PlayCam", true},
                 {&HealthRefillContainer::CutsceneCam, "CutCam", false},
                 {&HealthRefillContainer::Cutscenetrue, "CutSet", false},
                 {&HealthRefillContainer::Map, "Map", true}})
            station->*field = &obj(name, on);
        world.store().setInt("CurrentItemInPlay", 1);
        frame();
    }
    // Tells whether the station's trigger box is enabled, that is, whether it can still take a
    // contact.
    bool box() { return station->getComponent<BoxCollider>()->enabled(); }
    HealthRefillContainer* station = nullptr;
};

TEST_F(HealthStationTest, EightyIsEnoughAndAnythingBelowIsOfferedARefill) {
    struct Case {
        float health;
        bool notice;
    };
    // 80 is the lowest health that gets the notice; 79.9 already gets the prompt.
    for (Case c : {Case{80.f, true}, Case{100.f, true}, Case{79.9f, false}, Case{10.f, false}}) {
        SCOPED_TRACE(c.health);
        controller->currentHealth = c.health;
        touch(*hero, station->gameObject());
        EXPECT_EQ(station->EnoughHealth->activeSelf(), c.notice);
        EXPECT_EQ(station->HealthEnergizer->activeSelf(), !c.notice);
        if (c.notice) {
            // The notice is still up at 4.4 s and gone by 4.6 s.
            waitReal(4.4);
            EXPECT_TRUE(station->EnoughHealth->activeSelf());
            waitReal(0.2);
            EXPECT_FALSE(station->EnoughHealth->activeSelf());
        }
        // Hidden by hand instead of through SkipHealthEnergizer, which disables the trigger box
        // and would leave the next case without a contact.
        station->HealthEnergizer->setActive(false);
        part(*hero, station->gameObject());
    }
}

TEST_F(HealthStationTest, TheRefillShowsItsCutSceneAwayAndReturnsTheHeroFull) {
    controller->maxHealth = 100;
    controller->setHealth(40);
    touch(*hero, station->gameObject());
    station->HealthEnergizerfunction();
    EXPECT_EQ(ads.interstitials, 1);
    EXPECT_FALSE(station->HealthEnergizer->activeSelf());
    EXPECT_FALSE(station->Map->activeSelf());
    EXPECT_FALSE(joysticksOn());
    EXPECT_FALSE(station->MobileControls->activeSelf());
    EXPECT_FALSE(box());
    EXPECT_EQ(hero->transform().position(), (Vec3{0, 0, 700}));
    EXPECT_TRUE(station->StandingPlayer->activeSelf());
    EXPECT_TRUE(station->Cutscenetrue->activeSelf());
    EXPECT_TRUE(station->CutsceneCam->activeSelf());
    EXPECT_FALSE(station->PlayerCam->activeSelf());

    waitReal(10.4);
    // Health is untouched until the cut-scene ends, between 10.4 and 10.6 s.
    EXPECT_FLOAT_EQ(controller->currentHealth, 40);
    waitReal(0.2);
    EXPECT_FLOAT_EQ(controller->currentHealth, 100);
    // The standing figure is at z 40, so the hero comes back 8.5 further along z, at 48.5, with
    // the same x.
    EXPECT_NEAR(glm::distance(hero->transform().position(), Vec3{3, 0, 48.5f}), 0, 1e-4);
    EXPECT_TRUE(station->Map->activeSelf());
    EXPECT_FALSE(station->StandingPlayer->activeSelf());
    EXPECT_TRUE(station->MobileControls->activeSelf());
    EXPECT_TRUE(joysticksOn());
    EXPECT_FALSE(station->Cutscenetrue->activeSelf());
    EXPECT_FALSE(station->CutsceneCam->activeSelf());
    EXPECT_TRUE(station->PlayerCam->activeSelf());
    EXPECT_TRUE(box());
}

TEST_F(HealthStationTest, ARefillStopsAtABelowHundredMaximum) {
    controller->maxHealth = 60;
    controller->setHealth(20);
    // Called without a contact first, since just the amount refilled matters here. With a maximum
    // of 60 the result is 60, not 100.
    station->HealthEnergizerfunction();
    waitReal(10.6);
    EXPECT_FLOAT_EQ(controller->currentHealth, 60);
}

TEST_F(HealthStationTest, ADeclinedStationNoLongerReacts) {
    controller->setHealth(20);
    touch(*hero, station->gameObject());
    station->SkipHealthEnergizer();
    EXPECT_FALSE(station->HealthEnergizer->activeSelf());
    EXPECT_FALSE(box());
    // A contact with the disabled box is refused outright, which the false return value shows.
    EXPECT_FALSE(world.physics().forceContactBegin(*heroBody, *station->getComponent<BoxCollider>()));
}

}  // namespace
}  // namespace rc::test
