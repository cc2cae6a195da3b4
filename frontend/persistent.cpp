/*
 * Keeps objects alive across scene loads; for music, awake first decides by tag count whether
 * start may keep this one.
 */
#include "frontend/persistent.h"

#include "engine/core/world.h"

namespace rc {

void PersistentMusic::awake() {
    // The count includes this object, so 2 means another already carries the tag.
    if (world().countWithTag(gameObject().tag()) < 2) return;
    duplicate_ = true;
    world().destroy(gameObject());
}

void PersistentMusic::start() {
    if (!duplicate_) world().dontDestroyOnLoad(gameObject());
}

void PersistentObject::start() { world().dontDestroyOnLoad(gameObject()); }

}  // namespace rc
