/*
 * Links a component to its world: enabling, delayed calls and routines are all handed to the World
 * or its scheduler, with this component as their owner.
 */
#include "engine/core/component.h"

#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/services/log.h"

namespace rc {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    world().setComponentEnabled(*this, on);
}

void Component::invoke(std::string_view op, double delay) {
    invokeRepeating(op, delay, -1);
}

void Component::invokeRepeating(std::string_view op, double delay, double interval) {
    // Checked now so that a misspelled name is logged at the call and nothing is queued.
    if (!type().op(op)) {
        world().log().error(type().name + " has no operation '" + std::string(op) + "' to call later");
        return;
    }
    World& w = world();
    // The due time is absolute game time, and a negative delay counts as none: at time 12, a delay
    // of -3 gives 12.
    w.scheduler().schedule(*this, std::string(op), w.time().time + (delay > 0 ? delay : 0), interval, {});
}

void Component::cancelInvoke(std::string_view op) { world().scheduler().cancel(*this, op); }
void Component::cancelInvoke() { world().scheduler().cancel(*this, {}); }
bool Component::isInvoking(std::string_view op) const { return world().scheduler().pending(*this, op); }

RoutineHandle Component::startRoutine(Routine routine) {
    auto h = routine.release();
    auto state = h.promise().state;
    // The state needs its handle, world and owner before resume, because the routine's code up to
    // its first wait runs inside that call.
    state->handle = h;
    state->world = &world();
    state->owner = this;
    if (!object_->activeInHierarchy()) {
        world().log().warning("Routine not started: '" + object_->name() + "' is inactive");
        Scheduler::stop(*state);
        return RoutineHandle(state);
    }
    world().scheduler().track(state);
    Scheduler::resume(*state);
    return RoutineHandle(state);
}

void Component::stopRoutine(const RoutineHandle& handle) {
    // An empty handle, or one for another component's routine, is ignored.
    if (handle.state() && handle.state()->owner == this) Scheduler::stop(*handle.state());
}


}  // namespace rc
