// The player profile: a name and a picture from a fixed set, made once (with
// 500 coins) in the make-profile panel and edited later in the edit panel.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class InputField;
class ParticleSystem;
class Text;

class Profile_Picture : public Component {
    RC_COMPONENT(Profile_Picture, Component)
    Ref<Text> TextName;
    Ref<Text> Score;
    Ref<GameObject> MakeProfilePanel;
    Ref<Text> EnterName;
    Ref<GameObject> EditUserPanel;
    Ref<Text> EnterName1;
    Ref<InputField> Input_field_Edit;
    Ref<GameObject> Cong_panel;
    Ref<ParticleSystem> particles;
    // Parallel, by picture: each as long as Profile_pics.
    std::vector<Ref<GameObject>> Profile_pics;
    std::vector<Ref<GameObject>> makeprofilepictures;
    std::vector<Ref<GameObject>> editprofilepictures;
    std::vector<Ref<GameObject>> profile_btn;
    std::vector<Ref<GameObject>> E_profile_btn;
    Ref<GameObject> tick;
    Ref<GameObject> E_tick;
    /// The picture shown now in each place.
    Ref<GameObject> Profile;
    Ref<GameObject> makeprofile;
    Ref<GameObject> editprofile;
    /// The name last submitted from each panel.
    std::string Get_Name;
    std::string Get_Name1;
    Ref<GameObject> Profile_error_text;
    Ref<GameObject> Editprofile_error_text;
    Ref<GameObject> submit_btn_1;
    Ref<GameObject> submit_btn_2;

    static constexpr const char* kNoName = "Edit Profile";
    static constexpr const char* kDefaultName = "Robot One";
    static constexpr int32_t kProfileCoins = 500;
    static constexpr double kCongratulationSeconds = 8.0;

    void start() override;
    void lateUpdate() override;

    void Profile_pic(int32_t y);
    void Submit_Name();
    void Edit_profile();
    void Edit_submit_name();
    void HideCongratulation();
    static void describe(Describe<Profile_Picture>& d);

private:
    /// Shows picture `p` in the three places and remembers it; false when any is missing.
    bool showPicture(int32_t p);
    /// Steps 1-3 of both submits: show, store and show again the name typed in `field`.
    bool submitName(const Ref<Text>& field, std::string& submitted, const Ref<GameObject>& panel);
    void nameEmptyFallback();
};

}  // namespace rc
