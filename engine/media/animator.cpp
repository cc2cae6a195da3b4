/*
 * Tracks which state or clip plays and, for clips, how long a pass lasts.
 */
#include "engine/media/animator.h"

#include "engine/core/world.h"

namespace rc {

void Animator::Play(std::string stateName) {
    state = std::move(stateName);
    startedAt_ = world().time().time;
    played_ = true;
}

double Animator::stateTime() const { return played_ ? world().time().time - startedAt_ : 0; }

void Animation::Play(std::string name) {
    // Set before the base class starts, because passLength looks up the length by current_.
    current_ = name.empty() ? clip : std::move(name);
    Playable::Play();
}

void Animation::onEnable() {
    // The empty name selects the clip field.
    if (playOnAwake) Play(std::string());
}

double Animation::passLength() const {
    // A clip without a matching entry in lengths falls through to 0, meaning no known end.
    for (size_t i = 0; i < clips.size() && i < lengths.size(); ++i)
        if (clips[i] == current_) return lengths[i];
    return 0;
}

void Animation::describe(Describe<Animation>& d) {
    d.field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("lengths", &Animation::lengths)
        .op("Play", static_cast<void (Animation::*)(std::string)>(&Animation::Play));
}

}  // namespace rc
