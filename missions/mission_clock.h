// The clocks of timed levels, shown as minutes and seconds: the bomb's fuse
// (`BombMissionCoinsTimer`, the level is lost when it runs out) and the bonus
// clock (`BonusMissionTimer`, the level is complete). A clock counts game time
// while its object is active; from the frame after it reaches zero its time-out
// step runs every frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class AudioSource;
class Text;

class MissionClock : public Component {
    RC_COMPONENT(MissionClock, Component)
    float timevalue = 0.f;
    Ref<Text> timertext;
    Ref<GameObject> PlayerCanvas;
    Ref<GameObject> Healthshowing;
    std::vector<Ref<GameObject>> cars;
    Ref<GameObject> Car;
    Ref<GameObject> BatRedCanvas;
    Ref<GameObject> wheelchairCanvas;
    Ref<GameObject> FlyCarCanvas;
    Ref<GameObject> BatYellowCanvas;
    Ref<GameObject> FlyChairCanvas;

    void start() override;
    void update() override;

    /// "{0:00}:{1:00}": whole minutes and seconds of `seconds` (negative as 0),
    /// each with at least two digits.
    static std::string clockText(float seconds);

    static void describe(Describe<MissionClock>& d);

protected:
    explicit MissionClock(float seconds) : timevalue(seconds) {}
    virtual void timeOut() = 0;
    /// Hides the controls of the form in use, and on foot also `hero` (when set).
    void hideFormControls(const Ref<GameObject>& hero);
};

class BombMissionCoinsTimer : public MissionClock {
    RC_COMPONENT(BombMissionCoinsTimer, MissionClock)
    Ref<GameObject> MFPanel;
    Ref<GameObject> Timer_Image;
    Ref<GameObject> minimapoff;
    Ref<AudioSource> BlastSound;
    std::vector<Ref<GameObject>> Players;
    Ref<GameObject> Player;

    BombMissionCoinsTimer() : MissionClock(30.f) {}
    void start() override;
    static void describe(Describe<BombMissionCoinsTimer>& d);

protected:
    void timeOut() override;
};

class BonusMissionTimer : public MissionClock {
    RC_COMPONENT(BonusMissionTimer, MissionClock)
    Ref<GameObject> MCPanel;
    Ref<GameObject> Mini_Map;

    BonusMissionTimer() : MissionClock(120.f) {}
    static void describe(Describe<BonusMissionTimer>& d);

protected:
    void timeOut() override;
};

}  // namespace rc
