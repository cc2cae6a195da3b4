/*
 * Destroys objects tagged "coin" on contact; other tags, "Dollar" included, are left alone.
 */
#include "pickups/hazana_pick_demo.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace rc {

void HazanaPickDemo::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("coin")) world().destroy(other.gameObject());
}

}  // namespace rc
