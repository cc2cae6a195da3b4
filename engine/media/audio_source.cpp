/*
 * Computes the volume heard and describes the sound's fields.
 */
#include "engine/media/audio_source.h"

#include "engine/core/world.h"

namespace rc {

// A master volume of 1.5 counts as 1, so it cannot amplify.
float AudioSource::effectiveVolume() const { return volume * UnitFloat::clamp(world().masterVolume); }

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("length", &AudioSource::length);
}

}  // namespace rc
