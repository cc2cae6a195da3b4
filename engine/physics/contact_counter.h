// Counts the contact events its object hears: a tester's and content author's
// view of what a trigger zone or a body meets.
#pragma once

#include <string>

#include "engine/physics/physics.h"

namespace rc {

class ContactCounter : public Component {
    RC_COMPONENT(ContactCounter, Component)
    int32_t triggerEnters = 0;
    int32_t triggerStays = 0;
    int32_t triggerExits = 0;
    int32_t collisionEnters = 0;
    std::string lastOther;  ///< name of the object of the latest event

    void onTriggerEnter(Collider& other) override { count(triggerEnters, other); }
    void onTriggerStay(Collider& other) override { count(triggerStays, other); }
    void onTriggerExit(Collider& other) override { count(triggerExits, other); }
    void onCollisionEnter(const Collision& c) override;
    /// Sets every count back to 0.
    void Clear();
    static void describe(Describe<ContactCounter>& d);

private:
    void count(int32_t& n, Collider& other);
};

}  // namespace rc
