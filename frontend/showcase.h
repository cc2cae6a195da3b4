// The tap-to-see showcase of the hero's forms on the character-selection screen:
// each tappable part plays its form's attack with an effect and a sound. A tap
// reaches a part through the button on its object (its `Tap` operation).
#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace rc {

class AudioSource;

/// The robot's shot: ignores taps while its box collider is off.
class MainPlayerIAP : public Component {
    RC_COMPONENT(MainPlayerIAP, Component)
    Ref<GameObject> Player;
    std::string Attack;
    float delay = 0.f;
    TemplateRef Shoot_Particel;
    Ref<GameObject> Shoot_Position;
    Ref<AudioSource> particle_sound;

    static constexpr double kEffectLifetime = 4.0;
    static constexpr double kColliderBack = 2.0;

    void Tap();
    void Shoot();
    void ColliderOn();
    static void describe(Describe<MainPlayerIAP>& d);
};

/// A double shot: the component is off (taps ignored) until 2 s after its effects.
class InappAnimation : public Component {
    RC_COMPONENT(InappAnimation, Component)
    TemplateRef Shoot_Particel;
    Ref<GameObject> Shoot_Position;
    Ref<GameObject> Shoot_Position1;
    Ref<AudioSource> particle_sound;

    static constexpr double kShotDelay = 0.1;
    static constexpr double kEffectLifetime = 2.0;
    static constexpr double kBackOn = 2.0;

    void Tap();
    void Shoot();
    void BackOn();
    static void describe(Describe<InappAnimation>& d);
};

/// The dragon's fire: ignores taps while its box collider is off (4 s).
class InappDragonFire : public Component {
    RC_COMPONENT(InappDragonFire, Component)
    TemplateRef Fire;
    Ref<GameObject> Fire_position1;
    Ref<AudioSource> Robot_fire;

    static constexpr double kEffectLifetime = 2.0;
    static constexpr double kColliderBack = 4.0;
    static constexpr float kFireTiltX = 150.f;

    void Tap();
    void ColliderOn();
    static void describe(Describe<InappDragonFire>& d);
};

/// Two shots at once, with no guard against repeated taps.
class InappShootings : public Component {
    RC_COMPONENT(InappShootings, Component)
    TemplateRef Fire;
    Ref<GameObject> Fire_position1;
    Ref<GameObject> Fire_position2;
    Ref<AudioSource> Robot_fire;

    static constexpr double kEffectLifetime = 2.0;

    void Tap();
    static void describe(Describe<InappShootings>& d);
};

}  // namespace rc
