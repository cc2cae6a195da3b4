// The grave-mode scene's controller (on the object "GameController"): runs one
// level of mode 3 (levels 41 to 60). The hero fights on foot only, so it is the
// gameplay controller without cars, rides, clocks, story, sky and portraits; it
// differs in which levels open with a cut-scene (41, 46, 51), which attack
// button a level gets (punch on odd levels, fire on even ones) and when the ads
// come: after the celebration on a win, at once on a failure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class Animator;
class AudioSource;
class Image;
class Text;

class GraveController : public Component {
    RC_COMPONENT(GraveController, Component)

    // ---- class-wide, kept across scene loads; separate from the gameplay controller's ----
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
    /// Indexed by the level number itself; only 41, 46 and 51 are used.
    std::vector<Ref<GameObject>> cutscenes;
    std::vector<Ref<GameObject>> Levels;
    Ref<GameObject> Pause_Panel;
    Ref<GameObject> Instruction_Panel;
    Ref<GameObject> Success_Panel;
    Ref<GameObject> Failed_Panel;
    Ref<GameObject> Restore_Panel;
    Ref<GameObject> MobileControls;
    Ref<GameObject> Pausebtn;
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

private:
    int32_t Killeft = 0;

public:
    Ref<Image> Health_Bar_Front;

private:
    bool cutsceneskipbool = false;

public:
    Ref<GameObject> Map;
    /// Only entry 0 is shown.
    std::vector<Ref<GameObject>> CompleteParticle;
    Ref<AudioSource> Sound_Loose;
    Ref<AudioSource> Sound_Win;
    Ref<GameObject> Double_coin_btn;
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
    void cutsceneskip();
    void CutSceneBtnShow();
    void Pause();
    void Resume();
    void Restart();
    void Goto_Level_Selection();
    void Goto_MainMenu();
    void Rate_now();
    void MoreGames();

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
    void WatchVideoAD();

    static void describe(Describe<GraveController>& d);

private:
    int32_t currentLevel(int32_t absent) const;
    GameObject* levelObject() const;
    GameObject* cutsceneObject() const;
    bool heroHealth(float& out) const;
    void setHeroHealth(int32_t v);
    bool allPanelsOff();
    bool showAttackButton(bool alsoControls);
    Routine cutsceneTimeline();
    Routine successRoutine();
};

}  // namespace rc
