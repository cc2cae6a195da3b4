// A particle effect: whether it emits. What it looks like is up to the renderer.
#pragma once

#include "engine/media/playable.h"

namespace rc {

/// Plays while active-and-enabled, like a sound; see Playable.
class ParticleSystem : public Playable {
    RC_COMPONENT(ParticleSystem, Playable)
    bool looping = true;
    /// Game seconds one pass lasts; 0 or less: plays until stopped.
    float duration = 5.f;
    static void describe(Describe<ParticleSystem>& d) {
        d.field("looping", &ParticleSystem::looping).field("duration", &ParticleSystem::duration);
    }

protected:
    double passLength() const override { return duration; }
    bool repeats() const override { return looping; }
};

}  // namespace rc
