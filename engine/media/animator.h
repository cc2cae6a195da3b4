// Animation: the state machine player of a character (Animator) and the simple
// clip player of buttons and props (Animation). The clips themselves belong to a
// later renderer; the game needs the names and the timing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/media/playable.h"

namespace rc {

/// Plays animation states by name. The states are set up in scene files, so any
/// name is accepted. The state is kept while the animator is switched off, and a
/// state played meanwhile is the one it resumes with.
class Animator : public Component {
    RC_COMPONENT(Animator, Component)
    /// The state playing now ("" none); in a file, the state it starts in.
    std::string state;

    /// Switches to `stateName` (from its beginning, also when it is the current one).
    void Play(std::string stateName);
    /// Game seconds since the current state began (0 when none was played).
    double stateTime() const;
    static void describe(Describe<Animator>& d) { d.field("state", &Animator::state).op("Play", &Animator::Play); }

private:
    double startedAt_ = 0;
    bool played_ = false;
};

/// Plays one named clip at a time. A clip listed in `clips` with a positive entry
/// in `lengths` ends after that many game seconds; any other plays until stopped.
class Animation : public Playable {
    RC_COMPONENT(Animation, Playable)
    std::string clip;                  ///< the clip played on enable (playOnAwake) or by Play("")
    std::vector<std::string> clips;    ///< clips with a known length
    std::vector<float> lengths;        ///< game seconds of clips[i]

    /// Plays `name` ("" for `clip`) from its beginning. While switched off it is only
    /// remembered as the current clip.
    void Play(std::string name);
    using Playable::Play;
    /// The clip last asked for.
    const std::string& current() const { return current_; }
    void onEnable() override;
    static void describe(Describe<Animation>& d);

protected:
    double passLength() const override;
    bool repeats() const override { return false; }

private:
    std::string current_;
};

}  // namespace rc
