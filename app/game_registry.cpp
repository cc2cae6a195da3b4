#include "app/game_registry.h"

#include "engine/core/reflection.h"
#include "engine/engine_types.h"
#include "kits/kits_registry.h"

namespace rc {

// The game's component table, one line per class, grouped by folder.
void registerGameTypes(TypeRegistry& /*r*/) {}

void registerAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry& r = TypeRegistry::instance();
    registerEngineTypes(r);
    registerKitTypes(r);
    registerGameTypes(r);
}

}  // namespace rc
