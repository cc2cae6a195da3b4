// The component classes of missions/, for the game's type table.
#pragma once

namespace rc {

class TypeRegistry;

void registerMissionsTypes(TypeRegistry& r);

}  // namespace rc
