#include "combat/combat_types.h"

#include "engine/core/reflection.h"
#include "combat/destroy_enemy.h"

namespace rc {

void registerCombatTypes(TypeRegistry& r) {
    r.add<destroy_enemy>();
}

}  // namespace rc
