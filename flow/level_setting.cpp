/*
 * Poses the hero once in start, then passes the same GamePlayer reference to refindHero on each
 * fixed step.
 */
#include "flow/level_setting.h"

#include "flow/level_handler.h"

namespace rc {

void level_setting::start() { placeHeroAt(*this, GamePlayer, Position); }

void level_setting::fixedUpdate() { refindHero(*this, GamePlayer); }

void level_setting::describe(Describe<level_setting>& d) {
    d.field("GamePlayer", &level_setting::GamePlayer).field("Position", &level_setting::Position);
}

}  // namespace rc
