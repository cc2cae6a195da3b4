#include "engine/core/reflection.h"
#include "engine/engine_types.h"

namespace rc {

void registerPhysicsTypes(TypeRegistry& /*r*/) {}

}  // namespace rc
