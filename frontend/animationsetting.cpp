/*
 * Plays an intro animation, then steps through the special attacks in a routine that start
 * launches. One index ties together the animation, delay, place, effect and sound of an attack
 * across the parallel lists.
 */
#include "frontend/animationsetting.h"

#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "common/display.h"

namespace rc {

void animationsetting::start() {
    Animator* animator = getComponent<Animator>();
    if (!animator) return;
    animator->Play(A1);
    // Without a successful hide the routine never starts, so neither the buttons' return nor the
    // attacks follow.
    if (setShown(Btns, false)) startRoutine(show());
}

Routine animationsetting::show() {
    co_await wait(kIntroSeconds);
    if (!setShown(Btns, true)) co_return;
    co_await wait(kShowDelay);
    for (size_t i = 0; i < special_attack_particle.size(); ++i) {
        // A short parallel array or a missing entry ends the show there.
        if (i >= special_attack_animation_name.size() || i >= particle_delay.size() ||
            i >= particle_location.size() || i >= particle_sounds.size())
            co_return;
        // Looked up anew for each attack, so no animator pointer is held across a wait.
        Animator* animator = getComponent<Animator>();
        if (!animator) co_return;
        animator->Play(special_attack_animation_name[i]);
        // This is the only wait inside the loop, so the next attack's animation starts as soon as
        // this one's sound does. Delays of 0.4 and 0.9 put the effects 0.4 s and 1.3 s after the
        // loop begins.
        co_await wait(particle_delay[i]);
        const TemplateRef& effect = special_attack_particle[i];
        const Ref<GameObject>& place = particle_location[i];
        if (!effect || !place) co_return;
        GameObject& copy = world().instantiate(*effect.root, place->transform().position(), kIdentity);
        // Removal is scheduled before the sound check, so a missing sound still leaves the copy
        // with an end.
        world().destroy(copy, kEffectLifetime);
        if (!particle_sounds[i]) co_return;
        particle_sounds[i]->Play();
    }
}

void animationsetting::describe(Describe<animationsetting>& d) {
    d.field("A1", &animationsetting::A1)
        .field("Btns", &animationsetting::Btns)
        .field("special_attack_particle", &animationsetting::special_attack_particle)
        .field("particle_location", &animationsetting::particle_location)
        .field("particle_sounds", &animationsetting::particle_sounds)
        .field("special_attack_animation_name", &animationsetting::special_attack_animation_name)
        .field("particle_delay", &animationsetting::particle_delay);
}

}  // namespace rc
