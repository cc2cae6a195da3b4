/*
 * Fills one registry with the physics, UI and media component types.
 */
#include "engine/engine_types.h"

namespace rc {

void registerEngineTypes(TypeRegistry& r) {
    registerPhysicsTypes(r);
    registerUiTypes(r);
    registerMediaTypes(r);
}

}  // namespace rc
