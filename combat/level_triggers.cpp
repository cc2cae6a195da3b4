/*
 * Two triggers answer a player collider by switching interface objects and then changing the
 * world's time scale. In both, a setShown that returns false ends the handler before time is
 * touched.
 */
#include "combat/level_triggers.h"

#include "common/display.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace rc {

void CubeScript::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // The chain stops at the first false: objects switched before it stay switched, later ones are
    // left alone.
    if (!setShown(MissionSucces, true) || !setShown(Mobilecntrls, false) || !setShown(Swimcntrls, false)) return;
    setJoystickImages(world(), false);
    // Scaled time still creeps on, one second per 1000 real ones, whereas for_Check stops it with
    // 0.
    world().setTimeScale(0.001);
}

void CubeScript::describe(Describe<CubeScript>& d) {
    d.field("MissionSucces", &CubeScript::MissionSucces)
        .field("Mobilecntrls", &CubeScript::Mobilecntrls)
        .field("Swimcntrls", &CubeScript::Swimcntrls);
}

void for_Check::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (!setShown(R_Panel, true) || !setShown(Pausebtn, false)) return;
    world().setTimeScale(0);
}

void for_Check::describe(Describe<for_Check>& d) {
    d.field("R_Panel", &for_Check::R_Panel).field("Pausebtn", &for_Check::Pausebtn);
}

}  // namespace rc
