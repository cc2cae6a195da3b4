/*
 * Shows Arrow_Model while the hero picked from Players at start is less than 50 units from the
 * car, measured anew in each update.
 */
#include "missions/find_distance.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/store/store.h"
#include "common/bounded.h"
#include "common/display.h"
#include "common/stored_keys.h"

namespace rc {

void Find_Distance::start() { Player = objectAt(Players, keys::CurrentItemInPlay.read(world().store())); }

void Find_Distance::update() {
    // With either object unset or gone, the arrow and Distance_ keep their last state.
    if (!Player || !car) return;
    Distance_ = glm::distance(Player->transform().position(), car->transform().position());
    setShown(Arrow_Model, Distance_ < kNear);
}

void Find_Distance::describe(Describe<Find_Distance>& d) {
    using F = Find_Distance;
    d.field("Players", &F::Players)
        .field("Player", &F::Player)
        .field("car", &F::car)
        .field("Distance_", &F::Distance_)
        .field("Arrow_Model", &F::Arrow_Model);
}

}  // namespace rc
