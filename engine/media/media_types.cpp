#include "engine/core/reflection.h"
#include "engine/engine_types.h"

namespace rc {

void registerMediaTypes(TypeRegistry& /*r*/) {}

}  // namespace rc
