/*
 * Resolves each binding when it runs, from target to component type to operation, and calls it
 * with its own argument or the control's value.
 */
#include "engine/ui/selectable.h"

#include "engine/core/world.h"
#include "engine/services/log.h"

namespace rc {

void Selectable::runBindings(const std::vector<ClickBinding>& bindings, const Value& value) {
    World& w = world();
    const std::string owner = gameObject().name();
    // A copy: a bound operation may change the list (or remove this control).
    const std::vector<ClickBinding> calls = bindings;
    for (const ClickBinding& b : calls) {
        GameObject* target = b.target.get();
        const TypeInfo* cls = TypeRegistry::instance().find(b.component);
        // Each lookup needs the one before it, so a missing target, unknown type, absent component
        // or unknown operation all end as a null `op`, and one check covers them.
        Component* c = target && cls ? target->getComponent(*cls) : nullptr;
        const OpInfo* op = c ? c->type().op(b.op) : nullptr;
        if (!op) {
            w.log().warning(type().name + " '" + Log::printable(owner) + "': no " + Log::printable(b.component) +
                            "." + Log::printable(b.op) +
                            (target ? " on '" + Log::printable(target->name()) + "'" : std::string(" (no target)")));
            continue;
        }
        // A slider at 7 hands 7 to an int operation with an empty argument; a binding with its own
        // argument 3 passes 3.
        op->call(*c, b.arg.empty() && op->arg == OpInfo::Arg::Int ? value : b.arg);
    }
}

std::vector<ClickBinding> Selectable::remapped(const std::vector<ClickBinding>& from, const CloneMap& map) {
    std::vector<ClickBinding> out = from;
    // Until this step the copied target still points at the source's object.
    for (ClickBinding& b : out) b.target = static_cast<GameObject*>(map.map(b.target.get()));
    return out;
}

}  // namespace rc
