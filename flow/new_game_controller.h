// The gameplay scene's controller (on the object "GameController"): runs one level
// of modes 1 and 2 from the cut-scene to its outcome — level start, cut-scene
// timeline, instruction panel, controls, per-frame displays and checks, pause and
// the ways out of the scene; and the outcome: win, revive offer, failure, double coins.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/media/material.h"

namespace rc {

class Animator;
class AudioSource;
class Image;
class Text;

class NewGameController : public Component {
    RC_COMPONENT(NewGameController, Component)

    // ---- class-wide, kept across scene loads ----
    static inline int32_t LevelEnemies = 0;
    static inline int32_t Kill = 0;
    static inline int32_t starsNumber = 0;
    static inline bool MissionComplete = false;

    // ---- scene settings, in declaration order ----
private:
    Ref<Animator> Player_animator;

public:
    std::vector<Ref<GameObject>> PlayerFromIAP;
    Ref<GameObject> Active_Player;
    std::vector<Ref<GameObject>> cutscenes;
    std::vector<Ref<GameObject>> Levels;
    Ref<GameObject> Pause_Panel;
    Ref<GameObject> Instruction_Panel;
    Ref<GameObject> Success_Panel;
    Ref<GameObject> Failed_Panel;
    Ref<GameObject> Story_Canvas;
    Ref<GameObject> Restore_Panel;
    Ref<GameObject> MobileControls;
    Ref<GameObject> Pausebtn;
    Ref<GameObject> SwimControls;
    Ref<Text> DisplayScore;
    Ref<Text> EnemyLeft;
    Ref<Text> TotalEnemiesInLevel;
    Ref<Text> MissionSuccessScoreText;

private:
    bool check = false;

public:
    Ref<GameObject> cutsceneBtn;
    Ref<GameObject> CutsceneCamera;
    Ref<GameObject> Env_Camera;
    Ref<GameObject> player_punch_btn;
    Ref<GameObject> player_fire_btn;
    Ref<GameObject> BonusTimer;
    Ref<GameObject> BombTimer;

private:
    int32_t Killeft = 0;

public:
    Ref<Image> Health_Bar_Front;

private:
    int32_t StoryTotalEnemies = 0;
    bool cutsceneskipbool = false;

public:
    std::vector<Ref<GameObject>> Cars;
    Ref<GameObject> car;
    std::vector<Ref<GameObject>> car_canvases;
    Ref<GameObject> RCCCanvas_car;
    Ref<GameObject> Map;
    std::vector<Ref<GameObject>> Player_Profile;
    std::vector<Ref<GameObject>> CompleteParticle;
    Ref<AudioSource> Sound_Loose;
    Ref<AudioSource> Sound_Win;
    Ref<GameObject> Double_coin_btn;
    Ref<GameObject> REC_Text;
    int32_t dayskybox = 0;
    MaterialRef sbhaview;
    MaterialRef dopharview;
    MaterialRef raatview;
    Ref<GameObject> DirectionalLight;
    Ref<GameObject> BatRed;
    Ref<GameObject> BatRedCanvas;
    Ref<GameObject> BatYellow;
    Ref<GameObject> BatYellowCanvas;
    Ref<GameObject> FlyCar;
    Ref<GameObject> FlyCarCanvas;
    Ref<GameObject> FlyChair;
    Ref<GameObject> FlyChairCanvas;
    Ref<GameObject> WheelChair;
    Ref<GameObject> wheelchairCanvas;
    /// Store page opened by the rate button, and the maker's page of more games.
    std::string RateLink;
    std::string MoreGamesLink;

    // ---- engine-driven ----
    void awake() override;        // creation step
    void start() override;        // level start
    void update() override;       // kill display
    void lateUpdate() override;   // frame check

    // ---- bound to buttons ----
    void Continue();
    void story_continue();
    void cutsceneskip();
    void CutSceneBtnShow();
    void Pause();
    void Resume();
    void Restart();
    void Goto_Level_Selection();
    void Goto_MainMenu();
    void Rate_now();
    void MoreGames();
    void SkyboxChange();

    // ---- outcome ----
    void level_Complete(int32_t enemies);
    void MissionSuccess();
    void AllPanelsOff();
    void RestoreVideo();
    void REALRestoreVideo();
    void SkipRespawnFunc();
    void MissionFailed();
    void WatchVideo();
    void RealWatchVideo();
    void WatchVideoAd();

    static void describe(Describe<NewGameController>& d);

private:
    /// Which rides a walk over the ride canvases covers, and how.
    enum class RideWalk { Each, EachBatAlone, FirstOnly, EachButWheelchair };
    void setRideCanvases(bool show, RideWalk walk);
    int32_t currentLevel(int32_t absent) const;
    GameObject* levelEntry(const std::vector<Ref<GameObject>>& list, int32_t absent) const;
    bool heroHealth(float& out) const;
    void setHeroHealth(int32_t v);
    bool setPlayerUiOrder(int32_t order);
    bool applyLevelColliders(int32_t level);
    bool allPanelsOff();
    void applyRecText();
    void chooseCar();
    void formDeathIsHeroDeath();
    void fillHealthBar();
    Routine cutsceneTimeline();
    Routine successRoutine();
};

}  // namespace rc
