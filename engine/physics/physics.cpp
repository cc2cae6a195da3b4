#include "engine/physics/physics.h"

namespace rc {

void Physics::step(double) { (void)world_; }

}  // namespace rc
