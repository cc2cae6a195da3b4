// The component classes of frontend/, for the game's type table.
#pragma once

namespace rc {

class TypeRegistry;

void registerFrontendTypes(TypeRegistry& r);

}  // namespace rc
