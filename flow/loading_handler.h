// The level loading scene "Loading": on the first run it shows the tutorial,
// otherwise it loads the scene of the current level mode after a short wait.
#pragma once

#include <cstdint>

#include "engine/core/reflection.h"

namespace rc {

class World;

/// The play scene of a level mode: 3 the grave mode, 4 the stunts, any other the city.
const char* levelSceneFor(int32_t mode);
/// Loads the play scene of the level mode opened last.
void loadLevelScene(World& world);

class loading_handler : public Component {
    RC_COMPONENT(loading_handler, Component)
    Ref<GameObject> TutorialWindow;
    Ref<GameObject> canvas;

    void start() override;
    void SkipButton();
    Routine time_delay();
    static void describe(Describe<loading_handler>& d) {
        d.field("TutorialWindow", &loading_handler::TutorialWindow)
            .field("canvas", &loading_handler::canvas)
            .op("SkipButton", &loading_handler::SkipButton);
    }
};

}  // namespace rc
