// The wheelchair: sitting in and getting up.
#include "forms/wheel_chair_env.h"

#include "engine/media/audio_source.h"
#include "tests/forms/forms_fixture.h"

namespace rc::test {
namespace {

// Shares the city car's call names and most of its fields, but adds a seated robot and two sounds.
// The constructor also starts the scene, so the picks are made and the music is running when a
// test begins.
class WheelChairTest : public FormsTest {
protected:
    WheelChairTest() {
        place = &obj("WheelChairPlace", false);
        // Away from the origin, so that the chair's original place can be told from a default
        // position and from where the ride ends.
        place->transform().setPosition({-6.f, 0.f, 2.f});
        // The trigger is on the chair's own object, so the prompt needs no separate CarButtonON
        // zone.
        place->addComponent<BoxCollider>().isTrigger = true;
        parked = &obj("ParkedChair", true, place);
        prompt = &obj("Prompt", false);
        chairFire = &obj("ChairFire", false);
        GameObject& music = obj("Music");
        // The chair is given no reference to this source. The tag is the link by which it can find
        // the music.
        music.setTag("sound");
        background = &music.addComponent<AudioSource>();
        background->loop = true;
        fun = &obj("FunSound", true, place).addComponent<AudioSource>();
        // Must not start with the scene, or a playing sound would not prove that sitting in
        // started it. Looping keeps it from running out by itself.
        fun->playOnAwake = false;
        fun->loop = true;
        chair = &place->addComponent<WheelChairEnv>();
        chair->Car_Button_ON = prompt;
        for (GameObject* h : heroes) chair->PLayers.push_back(h);
        chair->Car = form;
        chair->RobotProfiles = perCharacter("Back");
        chair->Robot_Camera = robotCam;
        chair->CityCar = parked;
        chair->Player_Canvas = robotUi;
        chair->Car_Canvas = formUi;
        chair->Firebtn = chairFire;
        chair->Car_Camera = formCam;
        chair->MiniMap = map;
        chair->Playerfirebtn = fireButton;
        chair->HealthContainer = healthGroup;
        chair->SpeedBoosters = boosters;
        chair->SitonWheelChair = perCharacter("Seated", form);
        chair->FunSound = fun;
        place->setActive(true);
        frame();
    }
    GameObject *place, *parked, *prompt, *chairFire;
    AudioSource *background, *fun;
    WheelChairEnv* chair;
};

TEST_F(WheelChairTest, SittingInPlaysItsSoundAndKeepsTheRobotActiveAtTheParkingSpot) {
    EXPECT_EQ(chair->Sitonchair.get(), chair->SitonWheelChair[kInPlay].get());
    // Makes sure the music was running, so that its being disabled below is a real change.
    ASSERT_TRUE(background->isPlaying());
    hero().transform().setPosition({-6.f, 0.f, 2.f});
    heroHealth(12.6f);
    // Written beforehand so that the last check can show the value is left alone. The city car
    // would store its own index under this key.
    keys::CurrentCarInPlay.write(world.store(), 1);
    chair->Robot_to_Car();
    // The music is silenced by disabling its component, and getting up must make it play again.
    EXPECT_FALSE(background->enabled());
    EXPECT_TRUE(fun->isPlaying());
    EXPECT_TRUE(inWheelchair());
    EXPECT_EQ(form->transform().position(), Vec3(-6.f, 0.f, 2.f));
    EXPECT_TRUE(form->activeSelf());
    EXPECT_TRUE(chair->Sitonchair->activeSelf());
    EXPECT_EQ(hero().transform().position(), Form::kParking);
    EXPECT_TRUE(hero().activeSelf());
    EXPECT_FLOAT_EQ(kit(*form).currentHealth, 12.f);
    EXPECT_FALSE(parked->activeSelf());
    EXPECT_EQ(followed(), form);
    EXPECT_TRUE(joysticksOff());
    EXPECT_TRUE(formUi->activeSelf());
    EXPECT_TRUE(chairFire->activeSelf());
    EXPECT_EQ(keys::CurrentCarInPlay.read(world.store(), -1), 1);  // no car index here
}

TEST_F(WheelChairTest, GettingUpLeavesTheParkedWheelchairWhereItStood) {
    chair->Robot_to_Car();
    // Ends far from the parked chair, so the checks can tell which of the two places each value
    // comes from.
    form->transform().setPosition({10.f, 0.f, 10.f});
    form->transform().setEulerAngles({0.f, -90.f, 0.f});
    kit(*form).setHealth(7);
    chair->Car_to_Robot();
    EXPECT_TRUE(background->isPlaying());
    EXPECT_FALSE(fun->isPlaying());
    EXPECT_EQ(WheelChairEnv::vehiclewheelchairNumber, 0);
    EXPECT_TRUE(parked->activeSelf());
    EXPECT_EQ(parked->transform().position(), Vec3(-6.f, 0.f, 2.f));
    // The step out is 3.5 along the world's z axis, 10 + 3.5 = 13.5, whatever the heading.
    EXPECT_EQ(hero().transform().position(), Vec3(10.f, 0.f, 13.5f));
    // The angle is read back as -90, not as 270, so the comparison depends on the getter returning
    // signed angles.
    EXPECT_NEAR(hero().transform().eulerAngles().y, -90.f, 1e-3);
    EXPECT_EQ(robotCam->transform().position(), Vec3(10.f, 0.f, 10.f));
    EXPECT_TRUE(robotCam->activeSelf());
    EXPECT_FLOAT_EQ(kit(hero()).currentHealth, 7.f);
    EXPECT_TRUE(joysticksOn());
    EXPECT_FALSE(form->activeSelf());
    EXPECT_FALSE(chair->Sitonchair->activeSelf());
    // The form goes 60 along x from the parked chair: -6 + 60 = 54. Counted from the end of the
    // ride it would be 70.
    EXPECT_EQ(form->transform().position(), Vec3(54.f, 0.f, 2.f));
    EXPECT_FALSE(fireButton->activeSelf());  // mode 1
}

TEST_F(WheelChairTest, ThePromptFollowsTheStayAndTheCloseButton) {
    hero().addComponent<SphereCollider>();
    hero().transform().setPosition({-6.f, 0.f, 2.f});
    frame(4);
    EXPECT_TRUE(prompt->activeSelf());
    chair->SkipWheelChair();
    // Checked with no frame in between, so this is the effect of the close call alone and not of a
    // contact.
    EXPECT_FALSE(prompt->activeSelf());
    hero().transform().setPosition({40.f, 0.f, 2.f});
    frame(2);
    EXPECT_FALSE(prompt->activeSelf());
}

}  // namespace
}  // namespace rc::test
