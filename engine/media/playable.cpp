#include "engine/media/playback.h"

#include "engine/core/world.h"

namespace rc {

void Playable::Play() {
    if (isActiveAndEnabled()) playback_.start(world().time().time);
}

void Playable::Stop() { playback_.stop(); }

bool Playable::isPlaying() const { return playback_.playing(world().time().time, passLength(), repeats()); }

double Playable::playTime() const { return playback_.position(world().time().time, passLength(), repeats()); }

void Playable::onEnable() {
    if (playOnAwake) Play();
}

void Playable::onDisable() { playback_.stop(); }

void Playable::describe(Describe<Playable>& d) {
    d.field("playOnAwake", &Playable::playOnAwake).op("Play", &Playable::Play).op("Stop", &Playable::Stop);
}

}  // namespace rc
