#include "engine/core/reflection.h"
#include "engine/engine_types.h"

namespace rc {

void registerUiTypes(TypeRegistry& /*r*/) {}

}  // namespace rc
