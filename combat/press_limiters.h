// The two press limiters of on-screen buttons: a press locks the button on
// their object for a short while. Neither has fields of its own.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

/// Locks its button for 0.3 s in a routine.
class fire_delay_btn : public Component {
    RC_COMPONENT(fire_delay_btn, Component)
    void use_delay();
    static void describe(Describe<fire_delay_btn>& d);

private:
    Routine unlockLater();
};

/// Locks its button; `delaytime` unlocks it 0.5 s later.
class FireBtn_delay : public Component {
    RC_COMPONENT(FireBtn_delay, Component)
    void use_delay();
    void delaytime();
    static void describe(Describe<FireBtn_delay>& d);
};

}  // namespace rc
