// The component classes of combat/, for the game's type table.
#pragma once

namespace rc {

class TypeRegistry;

void registerCombatTypes(TypeRegistry& r);

}  // namespace rc
