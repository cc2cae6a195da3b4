// The component classes of forms/, for the game's type table.
#pragma once

namespace rc {

class TypeRegistry;

void registerFormsTypes(TypeRegistry& r);

}  // namespace rc
