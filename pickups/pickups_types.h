// The component classes of pickups/, for the game's type table.
#pragma once

namespace rc {

class TypeRegistry;

void registerPickupsTypes(TypeRegistry& r);

}  // namespace rc
