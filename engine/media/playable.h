// Things that play in game time (a sound, an effect, a clip): when they started
// and whether they still play. Nothing ticks: the state is read from the clock,
// so a playing source costs nothing per frame.
#pragma once

#include <cmath>

#include "engine/core/reflection.h"

namespace rc {

class Playback {
public:
    /// (Re)starts from the beginning at game time `now`.
    void start(double now) {
        playing_ = true;
        startedAt_ = now;
    }
    void stop() { playing_ = false; }

    /// Still playing at `now`: started and not stopped, and either `length` is not
    /// positive (plays until stopped), or `loop` is set, or `length` has not run out.
    bool playing(double now, double length, bool loop) const {
        if (!playing_) return false;
        return !(length > 0) || loop || now - startedAt_ < length;
    }
    /// Seconds into the current pass (wraps when looping); 0 when not playing.
    double position(double now, double length, bool loop) const {
        if (!playing(now, length, loop)) return 0;
        const double t = now - startedAt_;
        return loop && length > 0 ? std::fmod(t, length) : t;
    }

private:
    bool playing_ = false;
    double startedAt_ = 0;
};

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
    Playback playback_;
};

}  // namespace rc
