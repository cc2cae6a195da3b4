// The robot's arm and foot powers: an attack animation, then after the power's
// delay an effect thrown from the arm or the foot, its button locked until 2.5 s
// after the effect. Characters 0 to 3 have them; every array is indexed by the
// power index each button passes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class Animator;
class AudioSource;

class Special_Powers : public Component {
    RC_COMPONENT(Special_Powers, Component)
    Ref<GameObject> player;
    Ref<Animator> anim;
    Ref<GameObject> ArmPower1;
    Ref<GameObject> FootPower2;
    std::vector<Ref<GameObject>> Player;
    std::vector<Ref<GameObject>> ArmPower_btns;
    std::vector<TemplateRef> Arm_particle_prefabs;
    std::vector<std::string> Arm_special_attack_names;
    std::vector<float> ArmPower_delay_time;
    std::vector<float> ArmPower_destroy_time;
    std::vector<Ref<AudioSource>> ArmPower_power_sounds;
    std::vector<Ref<GameObject>> FootPower_btns;
    std::vector<TemplateRef> Foot_particle_prefabs;
    std::vector<std::string> Foot_special_attack_names;
    std::vector<float> FootPower_delay_time;
    std::vector<float> FootPower_destroy_time;
    std::vector<Ref<AudioSource>> FootPower_power_sounds;

    void ArmPower(int32_t index);
    void FootPower(int32_t index);

    void start() override;
    void lateUpdate() override;
    static void describe(Describe<Special_Powers>& d);

private:
    /// The arrays of one limb.
    struct Limb {
        Ref<GameObject>& origin;
        std::vector<Ref<GameObject>>& buttons;
        std::vector<TemplateRef>& effects;
        std::vector<std::string>& states;
        std::vector<float>& delays;
        std::vector<float>& lifetimes;
        std::vector<Ref<AudioSource>>& sounds;
    };
    Limb arm() {
        return {ArmPower1, ArmPower_btns, Arm_particle_prefabs, Arm_special_attack_names,
                ArmPower_delay_time, ArmPower_destroy_time, ArmPower_power_sounds};
    }
    Limb foot() {
        return {FootPower2, FootPower_btns, Foot_particle_prefabs, Foot_special_attack_names,
                FootPower_delay_time, FootPower_destroy_time, FootPower_power_sounds};
    }
    void use(Limb limb, int32_t index);
    Routine powerSequence(Limb limb, int32_t index);
};

}  // namespace rc
