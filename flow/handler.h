// The stunt scene's in-level controller ("Impssible", levels 61 to 80): puts the
// chosen character's car at the level start and runs the level's buttons.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class Handler : public Component {
    RC_COMPONENT(Handler, Component)
    Ref<GameObject> car;
    /// One stunt car per character.
    std::vector<Ref<GameObject>> cars;
    /// One content object per level (index = level - 1).
    std::vector<Ref<GameObject>> Levels;
    Ref<GameObject> car_btn;
    Ref<GameObject> Pause_p;
    Ref<GameObject> Pstn;
    Ref<GameObject> R_panel;
    Ref<GameObject> MF_panel;
    Ref<GameObject> Pausebtn;
    /// The maker's page of more games.
    std::string MoreGamesLink;

    static constexpr double kPausedTimeScale = 0.001;

    void start() override;

    void Rob_Car();
    void NextLevel();
    void pause_panel();
    void Resume();
    void Restart();
    void Home();
    void Revive();
    void CanceRevive();
    void WatchVideoAD();
    void MoreGames();

    static void describe(Describe<Handler>& d);
};

}  // namespace rc
