// The robot's shoulder gun: one bullet of the character from each shoulder
// point per press, each living 0.8 s.
#pragma once

#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class AudioSource;

class ShoulderFire : public Component {
    RC_COMPONENT(ShoulderFire, Component)
    std::vector<TemplateRef> ShootParticles;
    Ref<GameObject> ShootLocation1;
    Ref<GameObject> ShootLocation2;
    Ref<AudioSource> fire_sound;

    void FireShoulderBullet();

    void lateUpdate() override;
    static void describe(Describe<ShoulderFire>& d);
};

}  // namespace rc
