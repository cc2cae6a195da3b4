// The engine's component table, by subsystem; each adds its classes to the registry.
#pragma once

namespace rc {

class TypeRegistry;

void registerPhysicsTypes(TypeRegistry& r);
void registerUiTypes(TypeRegistry& r);
void registerMediaTypes(TypeRegistry& r);
void registerEngineTypes(TypeRegistry& r);

}  // namespace rc
