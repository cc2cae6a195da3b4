#include "flow/level_handler.h"

#include "engine/core/world.h"

namespace rc {

void placeHeroAt(Component& self, Ref<GameObject>& hero, const Ref<GameObject>& spot) {
    hero = self.world().findWithTag("Player");
    if (!hero || !spot) return;
    hero->transform().setPosition(spot->transform().position());
    hero->transform().setRotation(spot->transform().rotation());
}

void refindHero(Component& self, Ref<GameObject>& hero) {
    if (!hero) hero = self.world().findWithTag("Player");
}

// Published on creation too: the controller's first frame check runs before this
// component's start when the level is shown during the controller's own start, and
// a count left over from the previous level (or 0) would win or block the level.
void Level_Handler::awake() { enemies_count = NoOfEnemies; }

void Level_Handler::start() {
    placeHeroAt(*this, MainPlayer, SpawnPoint);
    enemies_count = NoOfEnemies;
}

void Level_Handler::fixedUpdate() { refindHero(*this, MainPlayer); }

void Level_Handler::describe(Describe<Level_Handler>& d) {
    d.field("NoOfEnemies", &Level_Handler::NoOfEnemies)
        .field("MainPlayer", &Level_Handler::MainPlayer)
        .field("SpawnPoint", &Level_Handler::SpawnPoint)
        .global("enemies_count", &Level_Handler::enemies_count);
}

}  // namespace rc
