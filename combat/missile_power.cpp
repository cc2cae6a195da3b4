/*
 * Spends one use per press, plays the hero's animation and spawns a missile from a delayed
 * routine. The hero picked in start is both the one animated and the source of the missile's
 * rotation, while lateUpdate refreshes the shown count and looks up the launch point by tag
 * whenever that reference is empty.
 */
#include "combat/missile_power.h"

#include <string>

#include "combat/combat_common.h"
#include "common/bounded.h"
#include "common/display.h"
#include "common/saturating.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace rc {

void Missile_Power::start() { player = objectAt(playertransformer, characterIndex(world())); }

void Missile_Power::lateUpdate() {
    setText(No_Text, std::to_string(count));
    if (!MissileLocation) MissileLocation = world().findWithTag("mloc1");
}

void Missile_Power::MissileShoot() {
    if (!MizzileButton) return;
    MizzileButton->interactable = false;
    count = saturatingAdd(count, -1);
    // The press that takes count from 1 to 0 also hides the button object.
    if (count == 0) MizzileButton->gameObject().setActive(false);
    // The use is already spent here; if the state cannot play, neither the button animation nor
    // the missile follows.
    if (!playState(player.get(), "UppercutLeft")) return;
    playState(&MizzileButton->gameObject(), "ClockWise_anim");
    startRoutine(launch());
}

Routine Missile_Power::launch() {
    co_await wait(0.9);
    // Tested after the wait, since either object may have gone in the meantime.
    if (!MissileLocation || !player) co_return;
    // Position comes from the tagged point but rotation from the hero, both as they are at launch,
    // not at the press.
    spawn(world(), templateAt(Missiles, characterIndex(world())), MissileLocation->transform().position(),
          player->transform().rotation());
}

void Missile_Power::describe(Describe<Missile_Power>& d) {
    d.field("Missiles", &Missile_Power::Missiles)
        .field("MissileLocation", &Missile_Power::MissileLocation)
        .field("playertransformer", &Missile_Power::playertransformer)
        .field("player", &Missile_Power::player)
        .field("MizzileButton", &Missile_Power::MizzileButton)
        .field("No_Text", &Missile_Power::No_Text)
        .field("count", &Missile_Power::count)
        .op("MissileShoot", &Missile_Power::MissileShoot);
}

}  // namespace rc
