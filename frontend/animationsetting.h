// The hero behind the main menu: an intro animation while the menu buttons are
// hidden, then a one-time show of its special attacks.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class AudioSource;

class animationsetting : public Component {
    RC_COMPONENT(animationsetting, Component)
    std::string A1;
    Ref<GameObject> Btns;
    // Parallel, by attack; the last four need at least as many entries as the first.
    std::vector<TemplateRef> special_attack_particle;
    std::vector<Ref<GameObject>> particle_location;
    std::vector<Ref<AudioSource>> particle_sounds;
    std::vector<std::string> special_attack_animation_name;
    std::vector<float> particle_delay;

    static constexpr double kIntroSeconds = 1.7;
    static constexpr double kShowDelay = 0.5;
    static constexpr double kEffectLifetime = 5.0;

    void start() override;
    static void describe(Describe<animationsetting>& d);

private:
    Routine show();
};

}  // namespace rc
