// The checkpoint of a level (on the object "checkPOint", whose trigger is the
// checkpoint): remembers that the hero got there, and after a paid revive puts
// him back there or at the level start.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class AudioSource;

class Check_Points : public Component {
    RC_COMPONENT(Check_Points, Component)
    /// True once the hero has touched a checkpoint; outlives scene loads.
    static inline bool Check1 = false;

    /// Looked up by the tag "Player" a little after the start.
    Ref<GameObject> Player;
    Ref<GameObject> First_pos;
    Ref<GameObject> Check_point;
    Ref<GameObject> Checktext;
    Ref<AudioSource> Checkpointsound;

    static constexpr double kFindPlayer = 3.02;
    static constexpr double kNotice = 0.5;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void GoToCheckp();
    void GoToStart();
    void Chektextfalse();
    static void describe(Describe<Check_Points>& d);

private:
    Routine findPlayer();
    void goTo(const Ref<GameObject>& pose);
};

}  // namespace rc
