// Sound through SDL2 audio. The game ships no sound files: each clip name gets a
// sound synthesised at start (a music loop for names with "music", short
// effects by the kind of name otherwise). Every frame the window hands over the
// sources that play; a source heard again from the start restarts its voice.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>

namespace rc {

class World;
class Log;

inline constexpr int kSampleRate = 22050;

/// The synthesised samples (mono, -1..1) for a clip name; the same name always
/// gives the same sound.
std::vector<float> synthesise(const std::string& clip);

struct Voice {
    const std::vector<float>* samples = nullptr;
    size_t position = 0;
    float volume = 1.f;
    bool loop = false;
};

/// Mixes voices into `out` (`frames` mono samples, added, then clipped to -1..1),
/// advancing them; finished voices that do not loop stay at their end.
void mixVoices(std::vector<Voice*>& voices, float* out, size_t frames);

class SoundPlayer {
public:
    explicit SoundPlayer(Log& log);
    ~SoundPlayer();
    bool open() const { return device_ != 0; }
    /// Takes this frame's playing sources from the world.
    void update(World& world);
    size_t voiceCount() const { return voices_.size(); }

private:
    static void callback(void* self, Uint8* stream, int len);
    const std::vector<float>& clip(const std::string& name);

    struct Playing {
        Voice voice;
        double lastPlayTime = 0;
        bool seen = false;
    };
    SDL_AudioDeviceID device_ = 0;
    std::map<std::string, std::vector<float>> clips_;
    std::map<uint64_t, Playing> voices_;  // by the source's handle id
};

}  // namespace rc
