/*
 * The contact hooks all go through count(), which raises the counter it is given and overwrites
 * the one shared name.
 */
#include "engine/physics/contact_counter.h"

#include <cstdint>

namespace rc {

void ContactCounter::count(int32_t& n, Collider& other) {
    // Stops at INT32_MAX, since another increment would be signed overflow; the name still
    // updates.
    if (n < INT32_MAX) ++n;
    lastOther = other.gameObject().name();
}

void ContactCounter::onCollisionEnter(const Collision& c) {
    // A collision without a collider leaves both count and name unchanged.
    if (c.collider) count(collisionEnters, *c.collider);
}

void ContactCounter::Clear() {
    triggerEnters = triggerStays = triggerExits = collisionEnters = 0;
    lastOther.clear();
}

void ContactCounter::describe(Describe<ContactCounter>& d) {
    d.field("triggerEnters", &ContactCounter::triggerEnters)
        .field("triggerStays", &ContactCounter::triggerStays)
        .field("triggerExits", &ContactCounter::triggerExits)
        .field("collisionEnters", &ContactCounter::collisionEnters)
        .field("lastOther", &ContactCounter::lastOther)
        .op("Clear", &ContactCounter::Clear);
}

}  // namespace rc
