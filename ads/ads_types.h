// The component classes of ads/, for the game's type table.
#pragma once

namespace rc {

class TypeRegistry;

void registerAdsTypes(TypeRegistry& r);

}  // namespace rc
