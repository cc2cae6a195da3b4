/*
 * Leads from the loading scene to the play scene of the mode opened last. A nonzero stored
 * Tutorial value lets start schedule the load at once; otherwise the window waits for SkipButton,
 * which stores 1 and starts the same routine.
 */
#include "flow/loading_handler.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/store/store.h"
#include "common/display.h"
#include "flow/level_manager.h"

namespace rc {

const char* levelSceneFor(int32_t mode) {
    // Modes 1 and 2 share GamePlay, as does 0 before a mode is opened.
    switch (mode) {
        case 3: return "GraveScene";
        case 4: return "Impssible";
        default: return "GamePlay";
    }
}

void loadLevelScene(World& world) { world.scenes().load(levelSceneFor(LevelManager::levelMode)); }

void loading_handler::start() {
    if (keys::Tutorial.read(world().store()) != 0) {
        if (!setShown(TutorialWindow, false)) return;
        if (!setShown(canvas, true)) return;
        startRoutine(time_delay());
    } else {
        if (!setShown(TutorialWindow, true)) return;
        setShown(canvas, false);
    }
}

void loading_handler::SkipButton() {
    keys::Tutorial.write(world().store(), 1);
    if (!setShown(canvas, true)) return;
    startRoutine(time_delay());
}

Routine loading_handler::time_delay() {
    co_await wait(0.5);
    loadLevelScene(world());
}

}  // namespace rc
