// The component classes of flow/, for the game's type table.
#pragma once

namespace rc {

class TypeRegistry;

void registerFlowTypes(TypeRegistry& r);

}  // namespace rc
