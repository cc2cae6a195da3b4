/*
 * Keeps the player's name and picture choice in the store and mirrors them on screen. start
 * restores both, and lateUpdate repaints the name label from the store every frame, so the store,
 * not the label, decides what is seen. Both panels submit through submitName, after which each
 * caller deals with an empty name. Picture choices go through Profile_pic, which clears the old
 * picture, moves the ticks, stores the index and lets showPicture turn on the new one.
 */
#include "frontend/profile_picture.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/media/particle_system.h"
#include "engine/services/log.h"
#include "engine/store/store.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "common/display.h"
#include "common/saturating.h"
#include "common/bounded.h"

namespace rc {

namespace {

/// Makes `mark` a child of `button`, at its centre.
bool moveTick(const Ref<GameObject>& mark, GameObject* button) {
    if (!mark || !button) return false;
    mark->setParent(button);
    // Set after the reparenting, because a local position is measured from the current parent.
    mark->transform().setLocalPosition({0.f, 0.f, 0.f});
    return true;
}

}  // namespace

// All three objects are looked up before any is switched on, so a missing one changes nothing. The
// previous picture is not hidden here; Profile_pic does that first.
bool Profile_Picture::showPicture(int32_t p) {
    GameObject* shown = objectAt(Profile_pics, p);
    GameObject* make = objectAt(makeprofilepictures, p);
    GameObject* edit = objectAt(editprofilepictures, p);
    if (!shown || !make || !edit) return false;
    for (GameObject* o : {shown, make, edit}) o->setActive(true);
    Profile = shown;
    makeprofile = make;
    editprofile = edit;
    return true;
}

void Profile_Picture::start() {
    if (!particles) return;
    particles->Stop();
    const bool named = keys::Name.read(world().store()) != 0;
    // The make-profile panel opens only while no name has been submitted; submitName sets the flag
    // to 1.
    if (!setShown(MakeProfilePanel, !named)) return;
    if (!named && !setText(TextName, kNoName)) return;
    const int32_t p = keys::CurrentProfile.read(world().store());
    // A stored index with no matching picture leaves the pictures as the scene set them and is
    // only logged.
    if (!showPicture(p)) world().log().warning("Profile_Picture: no picture " + std::to_string(p));
}

// Text written straight to TextName lasts only until the next run of this method, so a lasting
// change has to go to the store.
void Profile_Picture::lateUpdate() {
    const Store& store = world().store();
    setText(TextName, keys::Name.read(store) != 0 ? keys::Textname.read(store) : std::string(kNoName));
}

void Profile_Picture::Profile_pic(int32_t y) {
    // A button set up with a picture that does not exist changes nothing.
    const size_t n = Profile_pics.size();
    // The other four lists must be at least as long as Profile_pics, since y indexes all five:
    // with 6 pictures y may be 0 to 5.
    if (y < 0 || static_cast<size_t>(y) >= n || makeprofilepictures.size() < n || editprofilepictures.size() < n ||
        profile_btn.size() < n || E_profile_btn.size() < n) {
        world().log().warning("Profile_Picture: no picture " + std::to_string(y));
        return;
    }
    // Hides every picture instead of the remembered one, so the result does not depend on what was
    // showing.
    for (size_t i = 0; i < n; ++i)
        for (const auto* list : {&Profile_pics, &makeprofilepictures, &editprofilepictures})
            if ((*list)[i]) (*list)[i]->setActive(false);
    // Both panels' ticks move together, whichever panel the choice came from, and the index is
    // stored only once both have moved.
    if (!moveTick(tick, objectAt(profile_btn, y)) || !moveTick(E_tick, objectAt(E_profile_btn, y))) return;
    keys::CurrentProfile.write(world().store(), y);
    showPicture(y);
}

// Returns false when the field, the label or the panel is missing, and callers then stop. An empty
// field still counts as submitted: the flag and the empty text are stored, and the caller follows
// up with nameEmptyFallback.
bool Profile_Picture::submitName(const Ref<Text>& field, std::string& submitted, const Ref<GameObject>& panel) {
    if (!field) return false;
    submitted = field->text;
    if (!setText(TextName, submitted)) return false;
    Store& store = world().store();
    keys::Name.write(store, 1);
    if (!setShown(panel, false)) return false;
    keys::Textname.write(store, submitted);
    return setText(TextName, keys::Textname.read(store));
}

void Profile_Picture::nameEmptyFallback() {
    setText(TextName, kDefaultName);
    // The store has to change too, or lateUpdate would repaint the label with the empty name.
    keys::Textname.write(world().store(), kDefaultName);
}

void Profile_Picture::Submit_Name() {
    if (!submitName(EnterName, Get_Name, MakeProfilePanel)) return;
    Store& store = world().store();
    // The reward is added to the stored coins and stops at the int32 limit: 1200 coins become
    // 1700.
    const int32_t coins = saturatingAdd(keys::Score.read(store), kProfileCoins);
    keys::Score.write(store, coins);
    if (!setText(Score, std::to_string(coins)) || !setShown(Cong_panel, true) || !particles) return;
    particles->Play();
    // The string has to stay the same as the operation name registered in describe.
    invoke("HideCongratulation", kCongratulationSeconds);
    if (EnterName->text.empty()) nameEmptyFallback();
}

void Profile_Picture::HideCongratulation() {
    if (setShown(Cong_panel, false) && particles) particles->Stop();
}

void Profile_Picture::Edit_profile() {
    if (!TextName || !Input_field_Edit) return;
    // The name comes from the label, so a player who has none yet starts editing from the kNoName
    // text.
    const std::string name = TextName->text;
    Input_field_Edit->setText(name);
    if (setShown(EditUserPanel, true) && EnterName) EnterName->text = name;
}

// Shares submitName with the first submission but grants no coins and shows no congratulation.
void Profile_Picture::Edit_submit_name() {
    if (!submitName(EnterName1, Get_Name1, EditUserPanel)) return;
    if (!EnterName1->text.empty()) return;
    world().log().info("Working");
    nameEmptyFallback();
}

void Profile_Picture::describe(Describe<Profile_Picture>& d) {
    d.field("TextName", &Profile_Picture::TextName)
        .field("Score", &Profile_Picture::Score)
        .field("MakeProfilePanel", &Profile_Picture::MakeProfilePanel)
        .field("EnterName", &Profile_Picture::EnterName)
        .field("EditUserPanel", &Profile_Picture::EditUserPanel)
        .field("EnterName1", &Profile_Picture::EnterName1)
        .field("Input_field_Edit", &Profile_Picture::Input_field_Edit)
        .field("Cong_panel", &Profile_Picture::Cong_panel)
        .field("particles", &Profile_Picture::particles)
        .field("Profile_pics", &Profile_Picture::Profile_pics)
        .field("makeprofilepictures", &Profile_Picture::makeprofilepictures)
        .field("editprofilepictures", &Profile_Picture::editprofilepictures)
        .field("profile_btn", &Profile_Picture::profile_btn)
        .field("E_profile_btn", &Profile_Picture::E_profile_btn)
        .field("tick", &Profile_Picture::tick)
        .field("E_tick", &Profile_Picture::E_tick)
        .field("Profile", &Profile_Picture::Profile)
        .field("makeprofile", &Profile_Picture::makeprofile)
        .field("editprofile", &Profile_Picture::editprofile)
        .field("Get_Name", &Profile_Picture::Get_Name)
        .field("Get_Name1", &Profile_Picture::Get_Name1)
        .field("Profile_error_text", &Profile_Picture::Profile_error_text)
        .field("Editprofile_error_text", &Profile_Picture::Editprofile_error_text)
        .field("submit_btn_1", &Profile_Picture::submit_btn_1)
        .field("submit_btn_2", &Profile_Picture::submit_btn_2)
        .op("Profile_pic", &Profile_Picture::Profile_pic)
        .op("Submit_Name", &Profile_Picture::Submit_Name)
        .op("Edit_profile", &Profile_Picture::Edit_profile)
        .op("Edit_submit_name", &Profile_Picture::Edit_submit_name)
        .op("HideCongratulation", &Profile_Picture::HideCongratulation);
}

}  // namespace rc
