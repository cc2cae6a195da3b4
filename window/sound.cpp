/*
 * Turns clip names into generated samples and mixes the playing ones for SDL. A name goes through
 * keyword matching to a tone, an arpeggio or a noise burst, and the samples are cached by name.
 * Two threads share the voice map: update() rewrites it from the world's audio sources under the
 * device lock, and callback() walks it on SDL's audio thread to fill the output. Voices hold bare
 * pointers into the clip cache, so cached clips must outlive them.
 */
#include "window/sound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/media/audio_source.h"
#include "engine/services/log.h"

namespace rc {

namespace {

constexpr float kTau = 6.2831853f;

// FNV-1a: xor in a byte, then multiply, wrapping at 32 bits. The result depends on the name alone,
// so a clip sounds the same in each run.
uint32_t hashOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

bool has(const std::string& s, std::initializer_list<const char*> words) {
    std::string lower = s;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return lower.find(w) != std::string::npos; });
}

/// A tone with a quick attack and an exponential fall.
void tone(std::vector<float>& out, size_t at, float freq, float seconds, float gain, float decay) {
    // Adds to what is already there and grows the buffer when needed, so overlapping notes can be
    // laid over each other.
    const size_t n = static_cast<size_t>(seconds * kSampleRate);
    if (out.size() < at + n) out.resize(at + n, 0.f);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // The rise takes 5 ms (t * 200 reaches 1 at t = 0.005), which avoids a click at the start
        // of the note.
        const float env = std::min(1.f, t * 200.f) * std::exp(-t * decay);
        const float wave = std::sin(kTau * freq * t) + 0.3f * std::sin(kTau * freq * 2 * t);
        out[at + i] += gain * env * wave;
    }
}

std::vector<float> music() {
    // Eight bars of a minor arpeggio over a bass line, 120 beats a minute.
    static const float roots[4] = {220.f, 174.61f, 261.63f, 196.f};
    std::vector<float> out;
    const float beat = 0.5f;
    for (int bar = 0; bar < 8; ++bar) {
        const float root = roots[bar % 4];
        // A bar lasts 4 * 0.5 = 2 seconds, so bar 3 starts at sample 132300.
        const size_t barStart = static_cast<size_t>(bar * 4 * beat * kSampleRate);
        tone(out, barStart, root / 2, 4 * beat, 0.25f, 1.2f);
        const float steps[4] = {1.f, 1.2f, 1.5f, 2.f};
        for (int n = 0; n < 8; ++n)
            tone(out, barStart + static_cast<size_t>(n * beat / 2 * kSampleRate), root * steps[n % 4], beat, 0.12f, 6.f);
    }
    // The last note starts a quarter second before the end but rings for half a second. Cutting at
    // 16 seconds (352800 samples) keeps the loop on the beat.
    out.resize(static_cast<size_t>(8 * 4 * beat * kSampleRate));
    return out;
}

std::vector<float> noiseBurst(float seconds, float decay, float lowPass, uint32_t seed) {
    std::vector<float> out(static_cast<size_t>(seconds * kSampleRate));
    float y = 0.f;
    for (size_t i = 0; i < out.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 give 0 to just under 2, so the noise lies in -1..1.
        const float white = static_cast<float>(seed >> 8) / 8388608.f - 1.f;
        // One-pole low-pass: y moves by the fraction lowPass towards each new value, so 0.5 stays
        // bright and 0.08 gives a dull rumble.
        y += lowPass * (white - y);
        const float t = static_cast<float>(i) / kSampleRate;
        out[i] = 0.8f * y * std::exp(-t * decay);
    }
    return out;
}

}  // namespace

std::vector<float> synthesise(const std::string& clip) {
    const uint32_t h = hashOf(clip);
    // The first match wins, so the order of these tests matters: "gun_loop" gives music, not a
    // shot.
    if (has(clip, {"music", "theme", "loop"})) return music();
    if (has(clip, {"fire", "shot", "gun", "shoot"})) return noiseBurst(0.18f, 25.f, 0.5f, h);
    if (has(clip, {"attack", "explo", "bomb", "missile", "blast"})) return noiseBurst(0.7f, 6.f, 0.08f, h);
    std::vector<float> out;
    if (has(clip, {"win", "coin", "success", "reward"})) {
        // Each note is about four semitones above the last: roughly 660, 832, 1048 and 1320 Hz,
        // 0.09 s apart and overlapping.
        for (int i = 0; i < 4; ++i) tone(out, static_cast<size_t>(i * 0.09f * kSampleRate), 660.f * std::pow(1.26f, static_cast<float>(i)), 0.35f, 0.3f, 8.f);
    } else if (has(clip, {"lose", "fail", "death", "die"})) {
        for (int i = 0; i < 3; ++i) tone(out, static_cast<size_t>(i * 0.2f * kSampleRate), 330.f / std::pow(1.19f, static_cast<float>(i)), 0.4f, 0.3f, 5.f);
    } else {
        tone(out, 0, 440.f + static_cast<float>(h % 440), 0.15f, 0.3f, 20.f);  // a click of its own pitch
    }
    return out;
}

void mixVoices(std::vector<Voice*>& voices, float* out, size_t frames) {
    for (Voice* v : voices) {
        if (!v->samples || v->samples->empty()) continue;
        const auto& s = *v->samples;
        for (size_t i = 0; i < frames; ++i) {
            // The end is checked before reading, so a looping voice wraps in the middle of a
            // buffer without a gap. The empty clips skipped above would have no sample to wrap to.
            if (v->position >= s.size()) {
                if (!v->loop) break;
                v->position = 0;
            }
            out[i] += s[v->position++] * v->volume;
        }
    }
    // Clipped once after all voices are summed, so the order of the voices does not decide where
    // the sound is cut.
    for (size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

SoundPlayer::SoundPlayer(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.warning(std::string("no sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{}, got{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SoundPlayer::callback;
    want.userdata = this;
    // Allowing no changes (the last 0) makes SDL convert to the hardware's format itself, so
    // callback() can rely on mono floats at kSampleRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device_) {
        log.warning(std::string("no sound device: ") + SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

SoundPlayer::~SoundPlayer() {
    // Closing stops the callback before the maps it reads are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const std::vector<float>& SoundPlayer::clip(const std::string& name) {
    auto it = clips_.find(name);
    // References into a std::map survive later insertions, which is what lets voices keep a
    // pointer to the result.
    if (it == clips_.end()) it = clips_.emplace(name, synthesise(name)).first;
    return it->second;
}

void SoundPlayer::update(World& world) {
    // Keeps callback() out while voices are added, reset and erased. Without a device there is no
    // callback, and the bookkeeping runs unlocked.
    if (device_) SDL_LockAudioDevice(device_);
    for (auto& [id, p] : voices_) p.seen = false;
    for (AudioSource* src : world.findComponents<AudioSource>()) {
        if (!src->isPlaying() || src->clip.empty()) continue;
        const auto hid = src->handleId();
        // Index in the high half, generation in the low: index 5, generation 2 gives 0x500000002.
        // A different generation therefore gets a voice of its own.
        const uint64_t key = (static_cast<uint64_t>(hid.index) << 32) | hid.generation;
        auto [it, fresh] = voices_.try_emplace(key);
        Playing& p = it->second;
        const double now = src->playTime();
        // A play time that went backwards means a restart; the small margin ignores rounding.
        // Otherwise the position is left alone, as callback() advances it.
        if (fresh || now + 1e-9 < p.lastPlayTime) {  // new, or played again from the start
            p.voice.samples = &clip(src->clip);
            p.voice.position = 0;
        }
        p.voice.volume = src->effectiveVolume();
        p.voice.loop = src->loop;
        p.lastPlayTime = now;
        p.seen = true;
    }
    // Sources that stopped, lost their clip or left the world were not marked above, so their
    // voices end here.
    std::erase_if(voices_, [](const auto& kv) { return !kv.second.seen; });
    if (device_) SDL_UnlockAudioDevice(device_);
}

void SoundPlayer::callback(void* self, Uint8* stream, int len) {
    auto* player = static_cast<SoundPlayer*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const size_t frames = static_cast<size_t>(len) / sizeof(float);
    // mixVoices() adds to the buffer, so it has to start as silence.
    std::fill(out, out + frames, 0.f);
    std::vector<Voice*> voices;
    for (auto& [id, p] : player->voices_) voices.push_back(&p.voice);
    mixVoices(voices, out, frames);
}

}  // namespace rc
