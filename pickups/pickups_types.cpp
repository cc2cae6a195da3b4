#include "pickups/pickups_types.h"

#include "engine/core/reflection.h"

namespace rc {

void registerPickupsTypes(TypeRegistry&) {}

}  // namespace rc
