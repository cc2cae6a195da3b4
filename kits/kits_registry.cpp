#include "kits/kits_registry.h"
#include "engine/core/reflection.h"

namespace rc {

// The kits' component table, one line per class.
void registerKitTypes(TypeRegistry& /*r*/) {}

}  // namespace rc
