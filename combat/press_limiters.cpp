/*
 * Makes the button on the component's own object non-interactable when use_delay is called and
 * restores it after a delay, one class through a routine and the other through a timed call by
 * name.
 */
#include "combat/press_limiters.h"

#include "engine/ui/button.h"

namespace rc {

namespace {

void setPressable(const Component& c, bool on) {
    // An object without a Button is left alone.
    if (Button* b = c.getComponent<Button>()) b->interactable = on;
}

}  // namespace

void fire_delay_btn::use_delay() {
    setPressable(*this, false);
    startRoutine(unlockLater());
}

Routine fire_delay_btn::unlockLater() {
    co_await wait(0.3);
    setPressable(*this, true);
}

void fire_delay_btn::describe(Describe<fire_delay_btn>& d) { d.op("use_delay", &fire_delay_btn::use_delay); }

void FireBtn_delay::use_delay() {
    setPressable(*this, false);
    // The unlock is reached by name, so renaming delaytime means changing this string as well.
    invoke("delaytime", 0.5);
}

void FireBtn_delay::delaytime() { setPressable(*this, true); }

void FireBtn_delay::describe(Describe<FireBtn_delay>& d) {
    d.op("use_delay", &FireBtn_delay::use_delay).op("delaytime", &FireBtn_delay::delaytime);
}

}  // namespace rc
