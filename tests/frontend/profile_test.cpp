// The player profile: the first-start panel, making the profile (with its coins),
// editing it, and choosing the picture.
#include <limits>

#include "engine/media/particle_system.h"
#include "engine/services/log.h"
#include "engine/store/store.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "frontend/profile_picture.h"
#include "tests/common/probe.h"
#include "tests/frontend/frontend_helpers.h"

namespace rc::test {
namespace {

// Runs the profile screen against the world's store and checks panels, texts and saved keys.
// screen() builds and wires a Profile_Picture that starts on the next frame, so stored values that
// steer the start, such as the name or the chosen picture, must be written before that frame.
// Making a profile pays coins, editing one goes through an open and a submit step and pays
// nothing, and choosing a picture updates three picture lists and two ticks together. Reopening is
// acted out by destroying the controller and building a second screen over the same store.
class ProfileTest : public WorldTest {
protected:
    static constexpr int kPictures = 6;
    GameObject& hidden(const std::string& name, GameObject* parent = nullptr) {
        return hiddenObject(world, name, parent);
    }
    Text& text(const std::string& name, GameObject* parent = nullptr) {
        return world.createObject(name, parent).addComponent<Text>();
    }
    /// The profile screen; it starts on the next frame.
    Profile_Picture& screen() {
        Profile_Picture& p = world.createObject("ProfileController").addComponent<Profile_Picture>();
        p.TextName = &text("TextName");
        p.MakeProfilePanel = &hidden("MakeProfilePanel");
        p.Score = &text("Coins", p.MakeProfilePanel.get());
        p.EnterName = &text("EnterName", p.MakeProfilePanel.get());
        p.EditUserPanel = &hidden("EditUserPanel");
        GameObject& field = world.createObject("NameField", p.EditUserPanel.get());
        p.EnterName1 = &field.addComponent<Text>();
        p.Input_field_Edit = &field.addComponent<InputField>();
        // The input field and its text share one object and are linked here, so typed text reaches
        // EnterName1, cut to the limit below.
        p.Input_field_Edit->textComponent = p.EnterName1;
        p.Input_field_Edit->characterLimit = 20;
        p.Cong_panel = &hidden("Cong_panel");
        p.particles = &world.createObject("Particles").addComponent<ParticleSystem>();
        for (int i = 0; i < kPictures; ++i) {
            // All pictures start hidden, so whatever shownIndex() finds was switched on by the
            // screen.
            p.Profile_pics.push_back(&hidden("Pic"));
            p.makeprofilepictures.push_back(&hidden("MakePic"));
            p.editprofilepictures.push_back(&hidden("EditPic"));
            p.profile_btn.push_back(&world.createObject("MakeButton"));
            p.E_profile_btn.push_back(&world.createObject("EditButton"));
        }
        p.tick = &world.createObject("Tick", p.profile_btn[0].get());
        p.E_tick = &world.createObject("ETick", p.E_profile_btn[0].get());
        return p;
    }
    // Gives the index of the only active entry, -1 when none is active and -2 when several are.
    // With entries 0 and 2 on, `found` goes from -1 to 0 and then to -2, where it stays.
    static int shownIndex(const std::vector<Ref<GameObject>>& list) {
        int found = -1;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->activeSelf()) found = found == -1 ? static_cast<int>(i) : -2;
        return found;
    }
};

TEST_F(ProfileTest, FirstStartOpensTheMakeProfilePanel) {
    Profile_Picture& p = screen();
    frame();
    EXPECT_TRUE(p.MakeProfilePanel->activeSelf());
    EXPECT_EQ(p.TextName->text, "Edit Profile");
    EXPECT_FALSE(p.particles->isPlaying());
    EXPECT_EQ(shownIndex(p.Profile_pics), 0);
    // screen() leaves this field unset; the component points it at the picture it shows.
    EXPECT_EQ(p.Profile.get(), p.Profile_pics[0].get());
}

TEST_F(ProfileTest, MakingTheProfileStoresTheNameAndPaysCoins) {
    struct Case {
        const char* typed;
        const char* name;
    } cases[] = {{"Alex", "Alex"}, {"", "Robot One"}, {"  ", "  "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh store for each case makes the player nameless again and puts the coins back to
        // 40.
        world.setStore(std::make_unique<MemoryStore>());
        world.store().setInt("Score", 40);
        Profile_Picture& p = screen();
        frame();
        p.EnterName->text = c.typed;
        p.Submit_Name();
        EXPECT_EQ(world.store().getInt("Name"), 1);
        EXPECT_EQ(world.store().getString("Textname"), c.name);
        // Get_Name keeps the raw input even when the stored name is the replacement. Only an empty
        // text is replaced; two spaces count as a name.
        EXPECT_EQ(p.Get_Name, c.typed);
        EXPECT_EQ(p.TextName->text, c.name);
        // 40 coins plus the 500 paid for making a profile.
        EXPECT_EQ(world.store().getInt("Score"), 540);
        EXPECT_EQ(p.Score->text, "540");
        EXPECT_FALSE(p.MakeProfilePanel->activeSelf());
        EXPECT_TRUE(p.Cong_panel->activeSelf());
        EXPECT_TRUE(p.particles->isPlaying());
        frame();
        EXPECT_EQ(p.TextName->text, c.name);  // the per-frame display agrees
        // Removes this controller before the next case builds its own.
        world.destroy(p.gameObject());
        frame();
    }
}

TEST_F(ProfileTest, CongratulationEndsEightSecondsLater) {
    Profile_Picture& p = screen();
    frame();
    p.Submit_Name();
    // Still open at 7.9 s and closed at 8.1 s, which brackets the eight seconds.
    waitReal(7.9);
    EXPECT_TRUE(p.Cong_panel->activeSelf());
    waitReal(0.2);
    EXPECT_FALSE(p.Cong_panel->activeSelf());
    EXPECT_FALSE(p.particles->isPlaying());
}

TEST_F(ProfileTest, NamedPlayerSkipsThePanelAndCoinsSaturate) {
    world.store().setInt("Name", 1);
    world.store().setString("Textname", "Sam");
    // One below the top of the range, so the 500 coins would overflow; the sum has to stop at the
    // maximum.
    world.store().setInt("Score", std::numeric_limits<int32_t>::max() - 1);
    Profile_Picture& p = screen();
    // Opened by hand, so the check below shows that the start closes the panel for a named player.
    p.MakeProfilePanel->setActive(true);
    frame();
    EXPECT_FALSE(p.MakeProfilePanel->activeSelf());
    EXPECT_EQ(p.TextName->text, "Sam");
    p.Submit_Name();  // only reachable by a scene that still shows the panel
    EXPECT_EQ(world.store().getInt("Score"), std::numeric_limits<int32_t>::max());
}

TEST_F(ProfileTest, EditingFillsTheFieldAndPaysNothing) {
    world.store().setInt("Name", 1);
    world.store().setString("Textname", "Sam");
    world.store().setInt("Score", 10);
    Profile_Picture& p = screen();
    frame();
    p.Edit_profile();
    EXPECT_TRUE(p.EditUserPanel->activeSelf());
    EXPECT_EQ(p.Input_field_Edit->text, "Sam");
    EXPECT_EQ(p.EnterName1->text, "Sam");
    EXPECT_EQ(p.EnterName->text, "Sam");

    // Typing replaces the "Sam" already in the field instead of adding to it, and the limit keeps
    // the first 20 characters, ending in the "t" of "than".
    p.Input_field_Edit->typeText("A name much longer than twenty characters");
    p.Edit_submit_name();
    EXPECT_EQ(world.store().getString("Textname"), "A name much longer t");
    EXPECT_FALSE(p.EditUserPanel->activeSelf());
    EXPECT_EQ(world.store().getInt("Score"), 10);

    p.Edit_profile();
    // Empties the field that Edit_profile() has just filled. The replacement name is stored here
    // too, while Get_Name1 keeps the empty input.
    p.Input_field_Edit->typeText("");
    p.Edit_submit_name();
    EXPECT_TRUE(world.log().contains("Working"));
    EXPECT_EQ(world.store().getString("Textname"), "Robot One");
    EXPECT_EQ(p.Get_Name1, "");
    EXPECT_EQ(world.store().getInt("Score"), 10);
}

TEST_F(ProfileTest, ChoosingAPictureMovesTheTicksAndIsKept) {
    Profile_Picture& p = screen();
    frame();
    // Moved off the origin so that the zero position checked below must come from the move to the
    // new button.
    p.tick->transform().setLocalPosition({5, 5, 5});
    p.Profile_pic(2);
    EXPECT_EQ(p.tick->parent(), p.profile_btn[2].get());
    EXPECT_EQ(p.E_tick->parent(), p.E_profile_btn[2].get());
    EXPECT_EQ(p.tick->transform().localPosition(), Vec3(0.f));
    EXPECT_EQ(world.store().getInt("CurrentProfile"), 2);
    for (auto* list : {&p.Profile_pics, &p.makeprofilepictures, &p.editprofilepictures}) EXPECT_EQ(shownIndex(*list), 2);
    EXPECT_EQ(p.editprofile.get(), p.editprofilepictures[2].get());

    world.destroy(p.gameObject());
    frame();
    // The picture lists of this screen are new, so index 2 can only come from the stored choice.
    Profile_Picture& reopened = screen();
    frame();
    EXPECT_EQ(shownIndex(reopened.Profile_pics), 2);
}

TEST_F(ProfileTest, PictureIndicesOutsideTheSetAreRefused) {
    Profile_Picture& p = screen();
    frame();
    // Starts from picture 1, not 0, so a fallback to the first picture would be noticed.
    p.Profile_pic(1);
    // Valid indices are 0 to 5: 6 is the first one past the end. A refused call leaves the store,
    // the pictures and the tick as they were.
    for (int32_t y : {6, -1, std::numeric_limits<int32_t>::max()}) {
        SCOPED_TRACE(y);
        p.Profile_pic(y);
        EXPECT_EQ(world.store().getInt("CurrentProfile"), 1);
        EXPECT_EQ(shownIndex(p.Profile_pics), 1);
        EXPECT_EQ(p.tick->parent(), p.profile_btn[1].get());
    }
    world.store().setInt("CurrentProfile", 9);  // a stored index the scene has no picture for
    world.destroy(p.gameObject());
    frame();
    Profile_Picture& reopened = screen();
    frame();
    // -1 means that no picture is shown: the stored 9 is logged and not replaced by a default
    // picture.
    EXPECT_EQ(shownIndex(reopened.Profile_pics), -1);
    EXPECT_TRUE(world.log().contains("no picture 9"));
}

}  // namespace
}  // namespace rc::test
