/*
 * Plays an attack animation for a pressed power, then runs a routine that waits, plays a sound,
 * spawns an effect and unlocks the button. Arm and foot share one path by passing a Limb, a bundle
 * of references to that limb's arrays. The animator this path needs is set in start, and the two
 * spawn points are found by tag in lateUpdate.
 */
#include "combat/special_powers.h"

#include "combat/combat_common.h"
#include "common/bounded.h"
#include "common/display.h"
#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/ui/button.h"

namespace rc {

namespace {

/// Characters with arm and foot powers.
bool hasPowers(int32_t character) { return character >= 0 && character <= 3; }

// Accepts null, so a missing object is skipped just like an object without a Button.
void setPressable(GameObject* o, bool on) {
    if (Button* b = o ? o->getComponent<Button>() : nullptr) b->interactable = on;
}

}  // namespace

void Special_Powers::start() {
    const int32_t c = characterIndex(world());
    player = objectAt(Player, c);
    if (!player) return;
    anim = player->getComponent<Animator>();
    // A character numbered 4 or more still gets its player and anim set above, but no power
    // buttons are shown for it.
    if (!hasPowers(c)) return;
    setShown(Ref<GameObject>(objectAt(ArmPower_btns, c)), true);
    setShown(Ref<GameObject>(objectAt(FootPower_btns, c)), true);
}

void Special_Powers::lateUpdate() {
    // Repeated while the reference is empty, so a point that appears only after start is still
    // picked up.
    if (!ArmPower1) ArmPower1 = world().findWithTag("ArmPower");
    if (!FootPower2) FootPower2 = world().findWithTag("FootPower");
}

void Special_Powers::ArmPower(int32_t index) { use(arm(), index); }
void Special_Powers::FootPower(int32_t index) { use(foot(), index); }

void Special_Powers::use(Limb limb, int32_t index) {
    const std::string* state = entryAt(limb.states, index);
    // With no state name for this index, the press ends before anything is played or locked.
    if (!state || !anim) return;
    anim->Play(*state);
    GameObject* button = objectAt(limb.buttons, index);
    // The animation is already playing here; a power without a button entry animates but starts no
    // routine, so it has no sound or effect.
    if (!button) return;
    // Locked before the routine starts, so the button cannot start the same power again while its
    // sequence runs.
    setPressable(button, false);
    startRoutine(powerSequence(limb, index));
}

// The Limb is taken by value because the routine outlives the call that started it. Its references
// lead to this component's own members, not to the caller's copy, so they hold across the waits as
// long as the component lives.
Routine Special_Powers::powerSequence(Limb limb, int32_t index) {
    const float* delay = entryAt(limb.delays, index);
    if (!delay) co_return;
    co_await wait(*delay);
    const Ref<AudioSource>* sound = entryAt(limb.sounds, index);
    if (!sound || !*sound) co_return;
    (*sound)->Play();
    GameObject* effect = templateAt(limb.effects, index);
    const float* life = entryAt(limb.lifetimes, index);
    if (!effect || !life || !limb.origin) co_return;
    // The origin's position is read after the delay, so the effect appears where the limb point is
    // by then, not where it was at the press.
    spawn(world(), effect, limb.origin->transform().position(), kIdentity, *life);
    // Counted from the effect, not from the press: with a delay of 0.5 s the button unlocks about
    // 3 s after the press.
    co_await wait(2.5);
    setPressable(objectAt(limb.buttons, index), true);
}

void Special_Powers::describe(Describe<Special_Powers>& d) {
    d.field("player", &Special_Powers::player)
        .field("anim", &Special_Powers::anim)
        .field("ArmPower1", &Special_Powers::ArmPower1)
        .field("FootPower2", &Special_Powers::FootPower2)
        .field("Player", &Special_Powers::Player)
        .field("ArmPower_btns", &Special_Powers::ArmPower_btns)
        .field("Arm_particle_prefabs", &Special_Powers::Arm_particle_prefabs)
        .field("Arm_special_attack_names", &Special_Powers::Arm_special_attack_names)
        .field("ArmPower_delay_time", &Special_Powers::ArmPower_delay_time)
        .field("ArmPower_destroy_time", &Special_Powers::ArmPower_destroy_time)
        .field("ArmPower_power_sounds", &Special_Powers::ArmPower_power_sounds)
        .field("FootPower_btns", &Special_Powers::FootPower_btns)
        .field("Foot_particle_prefabs", &Special_Powers::Foot_particle_prefabs)
        .field("Foot_special_attack_names", &Special_Powers::Foot_special_attack_names)
        .field("FootPower_delay_time", &Special_Powers::FootPower_delay_time)
        .field("FootPower_destroy_time", &Special_Powers::FootPower_destroy_time)
        .field("FootPower_power_sounds", &Special_Powers::FootPower_power_sounds)
        .op("ArmPower", &Special_Powers::ArmPower)
        .op("FootPower", &Special_Powers::FootPower);
}

}  // namespace rc
