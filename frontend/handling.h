// The main menu: coins, play, settings (music volume, master mute, car controls),
// the rate and exit dialogs, more apps, free coins, the daily-reward panel and
// the loading cover of the first visit.
#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace rc {

class Slider;
class Text;

class Handling : public Component {
    RC_COMPONENT(Handling, Component)
    Ref<Text> Score;
    Ref<GameObject> RateUsPanel;
    Ref<GameObject> RateExitPanel;
    Ref<GameObject> ExitPanel;
    Ref<GameObject> BackgroundImage;
    Ref<GameObject> LoadingImage;
    Ref<GameObject> CPPanel;
    Ref<GameObject> CP_Panel;
    Ref<GameObject> dailyrewarbtn;
    Ref<GameObject> SettingPanel;
    Ref<Slider> Volume_Slider;
    /// The music object, found by its tag "sound" when the menu starts.
    Ref<GameObject> Volume;
    /// Store pages, handed to the device's open-link.
    std::string rateLink;
    std::string moreAppsLink;

    /// Master-mute toggle: true means the next press mutes.
    static inline bool vloume = true;
    /// True until the loading cover has filled once in this run.
    static inline bool NeedBar = true;

    void start() override;
    void lateUpdate() override;

    void play();
    void SettingPnl();
    void SettingPnlOFF();
    void VolumeHandler();
    void SetMobileController(int32_t index);
    void rate();
    void rate_yes();
    void rate_no();
    void exit();
    void rate_exit();
    void rate_no_exit();
    void exit_yes();
    void exit_no();
    void moreapps();
    void WatchVideo();
    void dailyreward();
    void CP_Pannel_Hide();
    void Slider_play();
    static void describe(Describe<Handling>& d);

private:
    bool showScore();
};

}  // namespace rc
