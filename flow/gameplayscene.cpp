/*
 * Ends the tutorial in timed steps: the trigger hides the marker and plays the particles, canvasOn
 * shows the end screen 1.8 seconds later, and delay follows after another 0.8 seconds.
 */
#include "flow/gameplayscene.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/media/mesh_renderer.h"
#include "engine/media/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "common/display.h"
#include "flow/loading_handler.h"

namespace rc {

void Gameplayscene::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    MeshRenderer* goal = getComponent<MeshRenderer>();
    if (!goal) return;
    // Only the mesh is switched off; the object stays active for the routine and the delayed call.
    goal->setEnabled(false);
    if (!MC) return;
    MC->Play();
    if (!setShown(SwimTextOff, false)) return;
    if (!setShown(GoodJobText, true)) return;
    startRoutine(canvasOn());
}

Routine Gameplayscene::canvasOn() {
    co_await wait(1.8);
    if (!MC) co_return;
    MC->Stop();
    if (!setShown(canvas, true)) co_return;
    invoke("delay", 0.8);
}

void Gameplayscene::delay() {
    keys::Tutorial.write(world().store(), 1);
    loadLevelScene(world());
}

}  // namespace rc
