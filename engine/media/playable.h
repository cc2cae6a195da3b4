// Things that play in game time (a sound, an effect, a clip). Nothing ticks:
// whether one still plays is read from the clock, so a playing source costs
// nothing per frame.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

/// Base of the sources that play while active-and-enabled: switching one off
/// stops it, switching it on plays it from the start when `playOnAwake` is set.
class Playable : public Component {
    RC_COMPONENT(Playable, Component)
    bool playOnAwake = true;

    /// Plays from the start (again, when already playing). Does nothing while
    /// switched off or on an inactive object.
    void Play();
    void Stop();
    bool isPlaying() const;
    /// Game seconds into the current pass (wraps when looping); 0 when not playing.
    double playTime() const;

    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<Playable>& d);

protected:
    /// Game seconds one pass lasts (0 or less: until stopped), and whether it repeats.
    virtual double passLength() const = 0;
    virtual bool repeats() const = 0;

private:
    bool playing_ = false;
    double startedAt_ = 0;  // game time
};

}  // namespace rc
