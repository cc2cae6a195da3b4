/*
 * Keeps just a flag and a start time; isPlaying and playTime work out the rest from the game
 * clock, so playing_ stays true after a single pass runs out.
 */
#include "engine/media/playable.h"

#include <cmath>

#include "engine/core/world.h"

namespace rc {

void Playable::Play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    startedAt_ = world().time().time;
}

void Playable::Stop() { playing_ = false; }

bool Playable::isPlaying() const {
    const double length = passLength();
    return playing_ && (!(length > 0) || repeats() || world().time().time - startedAt_ < length);
}

double Playable::playTime() const {
    if (!isPlaying()) return 0;
    const double t = world().time().time - startedAt_, length = passLength();
    // Twelve seconds into a repeating 5-second pass reads 2; without a positive length the time
    // just grows.
    return repeats() && length > 0 ? std::fmod(t, length) : t;
}

void Playable::onEnable() {
    if (playOnAwake) Play();
}

void Playable::onDisable() { playing_ = false; }

void Playable::describe(Describe<Playable>& d) {
    d.field("playOnAwake", &Playable::playOnAwake).op("Play", &Playable::Play).op("Stop", &Playable::Stop);
}

}  // namespace rc
