/*
 * Plays the surprise box from the button press to the ready button: a press starts a cut-scene,
 * the box then lands near the hero, a contact offers it, and opening it brings out one of five
 * surprises with its instructions. The choice comes from the class-wide counter SurpriseBoxvalues,
 * which outlives objects and levels and moves on when a box is opened. If nobody opens the box it
 * leaves by itself and the button becomes usable again.
 */
#include "pickups/surprise_box.h"
#include "pickups/surprise_things.h"

#include "engine/media/audio_source.h"
#include "engine/ui/button.h"
#include "tests/common/play_fixture.h"

namespace rc::test {
namespace {

class SurpriseTest : public PlayTest {
protected:
    SurpriseTest() {
        // The counter is static and would carry over from one test to the next, so it is reset
        // here and again in the destructor.
        Surprise_Box::SurpriseBoxvalues = 0;
        buildLevel();
    }
    ~SurpriseTest() override { Surprise_Box::SurpriseBoxvalues = 0; }

    /// The button, its cut-scene, and the box in the world with its five surprises.
    void buildLevel() {
        GameObject& b = obj("SurpriseButton");
        button = &b.addComponent<Button>();
        box = &b.addComponent<Surprise_Box>();
        box->CutsceneCamera = &obj("CutCam", false);
        box->Env_Camera = &obj("EnvCam");
        box->CutSceneSurpriseBox = &obj("CutSet", false);
        box->SuprizeBox1 = &obj("Model1", false);
        box->SuprizeBox2 = &obj("Model2", false);
        box->SuprizeBox3 = &obj("Model3", false);
        box->SuprizeBox4 = &obj("Model4", false);
        box->Players = {&obj("Other"), hero};

        GameObject& down = trigger("SurpriseBOxDown");
        // The box begins hidden and is expected to appear only once the cut-scene has ended.
        down.setActive(false);
        things = &down.addComponent<Surprise_things>();
        box->SurpriseBOxDown = &down;
        things->SurpriseButton = &b;
        things->SurpriseBoxPanel = &obj("BoxPrompt", false);
        things->Surprisenikalnykiawaz = &obj("Sound").addComponent<AudioSource>();
        things->Surprisenikalnykiawaz->playOnAwake = false;
        // Listed in cycle order, so counter value 0 gives Surprise0, which is HealthFull, and 4
        // gives Surprise4, the shield.
        Ref<GameObject>* surprises[] = {&things->HealthFull, &things->SpeedBooster, &things->CoinGold,
                                        &things->SurpriseCar, &things->Shield};
        // Runs parallel to the list above: entry i holds the instructions for surprise i.
        Ref<GameObject>* panels[] = {&things->HealthInstPanel, &things->SpeedBoosterInstruction,
                                     &things->coingoldinstructions, &things->SurpriseCarinstructions,
                                     &things->ShieldInstructions};
        for (int i = 0; i < 5; ++i) {
            *surprises[i] = &obj("Surprise" + std::to_string(i), false);
            *panels[i] = &obj("Instructions" + std::to_string(i), false);
        }
        world.store().setInt("CurrentItemInPlay", 1);
    }

    /// Calls the box down, opens it, and returns the surprise that came out.
    std::string openOne() {
        // Relies on the button being ready again from an earlier round, which the waits at the end
        // of this helper ensure.
        box->SurpriseBox();
        // Just past the end of the cut-scene, by which time the box is on the floor.
        waitReal(7.6);
        EXPECT_TRUE(box->SurpriseBOxDown->activeSelf());
        touch(*hero, *box->SurpriseBOxDown);
        things->surpriseboxcome();
        // Joins the names of all active surprises, so two at once would give a longer string and
        // none an empty one; either differs from a single expected name.
        std::string out;
        for (const Ref<GameObject>* s : {&things->HealthFull, &things->SpeedBooster, &things->CoinGold,
                                         &things->SurpriseCar, &things->Shield})
            if ((*s)->activeSelf()) out += (*s)->name();
        // Long enough for the instructions to close and the button to become ready.
        waitReal(2.6);
        // Cleared by hand so that the next round sees just its own surprise.
        for (const Ref<GameObject>* s : {&things->HealthFull, &things->SpeedBooster, &things->CoinGold,
                                         &things->SurpriseCar, &things->Shield})
            (*s)->setActive(false);
        waitReal(9.6);  // the box's own time on the floor ends
        return out;
    }

    Button* button = nullptr;
    Surprise_Box* box = nullptr;
    Surprise_things* things = nullptr;
};

TEST_F(SurpriseTest, FiveBoxesInARowGoRoundTheCycleAlsoAcrossLevels) {
    frame();
    EXPECT_EQ(openOne(), "Surprise0");
    EXPECT_EQ(openOne(), "Surprise1");
    EXPECT_EQ(openOne(), "Surprise2");
    // The next level: new objects, the same class-wide cycle.
    world.destroy(box->gameObject());
    world.destroy(*box->SurpriseBOxDown);
    frame();
    // Replaces the fixture's three pointers with new objects but leaves the counter alone, as only
    // the constructor and destructor reset it. That is why the cycle goes on at Surprise3.
    buildLevel();
    frame();
    EXPECT_EQ(openOne(), "Surprise3");
    EXPECT_EQ(openOne(), "Surprise4");
    EXPECT_EQ(openOne(), "Surprise0");
    // Six boxes were opened from a start of 0; the fifth wraps the counter round and the sixth
    // leaves it at 1.
    EXPECT_EQ(Surprise_Box::SurpriseBoxvalues, 1);
}

TEST_F(SurpriseTest, TheButtonRunsTheCutSceneThenDropsTheBoxNextToTheHero) {
    hero->transform().setPosition({10, 0, 20});
    Surprise_Box::SurpriseBoxvalues = 4;  // the shield comes in the first model
    frame();
    box->SurpriseBox();
    EXPECT_EQ(ads.interstitials, 1);
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(box->CutsceneCamera->activeSelf());
    EXPECT_FALSE(box->Env_Camera->activeSelf());
    EXPECT_TRUE(box->SuprizeBox1->activeSelf());
    EXPECT_EQ(Surprise_Box::SurpriseBoxvalues, 4);  // pressing does not move the cycle

    // The drop is bracketed between 7.4 and 7.6 s after the press.
    waitReal(7.4);
    EXPECT_FALSE(box->SurpriseBOxDown->activeSelf());
    waitReal(0.2);
    EXPECT_TRUE(box->SurpriseBOxDown->activeSelf());
    EXPECT_EQ(box->Player.get(), hero);
    // The hero stands at (10, 0, 20), so the box lands 2.2 away in both x and z and 1 up.
    EXPECT_NEAR(glm::distance(box->SurpriseBOxDown->transform().position(), Vec3{12.2f, 1, 22.2f}), 0, 1e-4);
    EXPECT_FALSE(box->SuprizeBox1->activeSelf());
    EXPECT_FALSE(box->CutsceneCamera->activeSelf());
    EXPECT_TRUE(box->Env_Camera->activeSelf());
    EXPECT_FALSE(box->CutSceneSurpriseBox->activeSelf());

    waitReal(9.3);  // 16.9 s after the press
    EXPECT_TRUE(box->SurpriseBOxDown->activeSelf());
    EXPECT_FALSE(button->interactable);
    // At 17.1 s the unopened box has gone and the button accepts a press again.
    waitReal(0.2);
    EXPECT_FALSE(box->SurpriseBOxDown->activeSelf());
    EXPECT_TRUE(button->interactable);
}

TEST_F(SurpriseTest, OpeningTheBoxPutsTheSurpriseBesideItAndReadiesTheButtonAfterTheInstructions) {
    frame();
    box->SurpriseBox();
    waitReal(7.6);
    GameObject& down = *box->SurpriseBOxDown;
    GameObject& stranger = trigger("Stranger", "Enemy");
    // A contact from an object with another tag must not bring up the prompt.
    touch(stranger, down);
    EXPECT_FALSE(things->SurpriseBoxPanel->activeSelf());
    touch(*hero, down);
    EXPECT_TRUE(things->SurpriseBoxPanel->activeSelf());
    // Declining closes just the prompt; the box stays, so a fresh contact can offer it again.
    things->SkipSurprise();
    EXPECT_FALSE(things->SurpriseBoxPanel->activeSelf());
    part(*hero, down);
    touch(*hero, down);  // every contact offers it again
    EXPECT_TRUE(things->SurpriseBoxPanel->activeSelf());

    // Read before opening, as the surprise is expected 2.5 along x from where the box stood.
    const Vec3 at = down.transform().position();
    things->surpriseboxcome();
    EXPECT_FALSE(down.activeSelf());
    EXPECT_FALSE(things->SurpriseBoxPanel->activeSelf());
    EXPECT_TRUE(things->HealthFull->activeSelf());
    EXPECT_NEAR(glm::distance(things->HealthFull->transform().position(), at + Vec3{2.5f, 0, 0}), 0, 1e-4);
    EXPECT_TRUE(things->Surprisenikalnykiawaz->isPlaying());
    EXPECT_TRUE(things->HealthInstPanel->activeSelf());
    waitReal(2.4);
    EXPECT_TRUE(things->HealthInstPanel->activeSelf());
    // The button stays locked while the instructions show, here at 2.4 s, and is ready by 2.6 s.
    EXPECT_FALSE(button->interactable);
    waitReal(0.2);
    EXPECT_FALSE(things->HealthInstPanel->activeSelf());
    EXPECT_TRUE(button->interactable);
    // Opening the box is what moves the cycle, here from 0 to 1.
    EXPECT_EQ(Surprise_Box::SurpriseBoxvalues, 1);
}

TEST_F(SurpriseTest, ACycleValueSetOutOfRangeGivesNothingAndStartsAgainAtHealth) {
    // Valid values are 0 to 4. With 9 no surprise is activated, so openOne returns an empty
    // string, and the counter goes back to 0 instead of counting on to 10.
    Surprise_Box::SurpriseBoxvalues = 9;
    frame();
    EXPECT_EQ(openOne(), "");
    EXPECT_EQ(Surprise_Box::SurpriseBoxvalues, 0);
}

}  // namespace
}  // namespace rc::test
