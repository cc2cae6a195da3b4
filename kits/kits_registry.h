// The kits' component table.
#pragma once

namespace rc {

class TypeRegistry;
void registerKitTypes(TypeRegistry& r);

}  // namespace rc
