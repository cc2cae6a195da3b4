// Collider: the shape components' own code; the physics world reads their settings each step.
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace rc {

Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        for (auto& comp : g->components())
            if (auto* r = dynamic_cast<Rigidbody*>(comp.get()); r && r->isActiveAndEnabled()) return r;
    return nullptr;
}

void Collider::onEnable() { world().physics().add(*this); }
void Collider::onDisable() { world().physics().remove(*this); }

void Collider::describe(Describe<Collider>& d) {
    d.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

}  // namespace rc
