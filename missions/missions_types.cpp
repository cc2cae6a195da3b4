#include "missions/missions_types.h"

#include "engine/core/reflection.h"
#include "missions/check_points.h"

namespace rc {

void registerMissionsTypes(TypeRegistry& r) {
    r.add<Check_Points>();
}

}  // namespace rc
