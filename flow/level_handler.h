// The set-up each level's content object carries into a play scene: it places the
// hero at the level's spawn point and publishes the level's enemy count.
#pragma once

#include <cstdint>

#include "engine/core/reflection.h"

namespace rc {

/// Finds the hero by the tag "Player" into `hero` and moves it to the pose of `spot`.
/// Stops where something is missing.
void placeHeroAt(Component& self, Ref<GameObject>& hero, const Ref<GameObject>& spot);
/// Finds the hero again when the one held has been removed.
void refindHero(Component& self, Ref<GameObject>& hero);

class Level_Handler : public Component {
    RC_COMPONENT(Level_Handler, Component)
    int32_t NoOfEnemies = 0;
    Ref<GameObject> MainPlayer;
    Ref<GameObject> SpawnPoint;
    /// Enemy count of the level started last; read every frame by the play-scene controllers.
    static inline int32_t enemies_count = 0;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    static void describe(Describe<Level_Handler>& d);
};

}  // namespace rc
