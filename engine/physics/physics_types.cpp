/*
 * Adds the concrete physics components to the type registry; the Collider base itself is not added
 * here.
 */
#include "engine/core/reflection.h"
#include "engine/engine_types.h"
#include "engine/physics/contact_counter.h"
#include "engine/physics/physics.h"

namespace rc {

void registerPhysicsTypes(TypeRegistry& r) {
    r.add<Rigidbody>();
    r.add<BoxCollider>();
    r.add<SphereCollider>();
    r.add<CapsuleCollider>();
    r.add<ContactCounter>();
}

}  // namespace rc
