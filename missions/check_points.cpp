/*
 * Records that the hero touched the checkpoint and moves him to one of two poses on request. start
 * looks up the poses by tag at once and the hero through a delayed routine; touching the trigger
 * sets Check1 and shows a short notice. GoToCheckp and GoToStart share goTo and don't look at
 * Check1, so the caller makes the choice.
 */
#include "missions/check_points.h"

#include "engine/core/world.h"
#include "engine/media/audio_source.h"
#include "engine/physics/physics.h"
#include "common/display.h"

namespace rc {

void Check_Points::start() {
    startRoutine(findPlayer());
    First_pos = world().findWithTag("First_Pos");
    Check_point = world().findWithTag("Check_point");
}

Routine Check_Points::findPlayer() {
    co_await wait(kFindPlayer);
    Player = world().findWithTag("Player");
}

void Check_Points::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    Check1 = true;
    setShown(Checktext, true);
    if (Checkpointsound) Checkpointsound->Play();
    // Called by name: the string has to stay equal to the op registered in describe.
    invoke("Chektextfalse", kNotice);
}

// Ends the notice kNotice seconds after the touch, cutting the sound off if it is still playing.
void Check_Points::Chektextfalse() {
    if (Checkpointsound) Checkpointsound->Stop();
    setShown(Checktext, false);
}

// Before the hero has been looked up there is no one to move; the revive that
// asked for this has set the time scale itself.
void Check_Points::goTo(const Ref<GameObject>& pose) {
    if (!Player || !pose) return;
    world().setTimeScale(1);
    Player->transform().setPosition(pose->transform().position());
    Player->transform().setRotation(pose->transform().rotation());
}

void Check_Points::GoToCheckp() { goTo(Check_point); }
void Check_Points::GoToStart() { goTo(First_pos); }

void Check_Points::describe(Describe<Check_Points>& d) {
    using C = Check_Points;
    d.global("Check1", &C::Check1);
    d.field("Player", &C::Player)
        .field("First_pos", &C::First_pos)
        .field("Check_point", &C::Check_point)
        .field("Checktext", &C::Checktext)
        .field("Checkpointsound", &C::Checkpointsound);
    d.op("GoToCheckp", &C::GoToCheckp).op("GoToStart", &C::GoToStart).op("Chektextfalse", &C::Chektextfalse);
}

}  // namespace rc
