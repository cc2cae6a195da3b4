// A sound source: one clip, its volume and whether it plays.
#pragma once

#include <string>

#include "engine/media/field_kinds.h"
#include "engine/media/playable.h"

namespace rc {

/// A sound in game time (a pause by time scale stretches it). Plays while
/// active-and-enabled; see Playable.
class AudioSource : public Playable {
    RC_COMPONENT(AudioSource, Playable)
    std::string clip;        ///< sound file under content/, empty for none
    UnitFloat volume = 1.f;  ///< own volume, 0..1
    bool loop = false;
    /// Game seconds the clip lasts; 0 or less: plays until stopped.
    float length = 0.f;

    /// What is heard: `volume` times the world's master volume (taken as 0..1).
    float effectiveVolume() const;
    static void describe(Describe<AudioSource>& d);

protected:
    double passLength() const override { return length; }
    bool repeats() const override { return loop; }
};

}  // namespace rc
