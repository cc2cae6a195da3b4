// Every component class of the engine, the kits and the game, registered once at start-up.
#pragma once

namespace rc {

class TypeRegistry;

void registerGameTypes(TypeRegistry& r);
/// Fills TypeRegistry::instance() with every class (idempotent).
void registerAllTypes();

}  // namespace rc
