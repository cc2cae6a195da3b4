#include "pickups/poison_on_off.h"

#include "common/display.h"

namespace rc {

void PoisonOnOff::start() { startRoutine(cycle()); }

// Off after 3 s, on after 3 more, then a 3 s wait before the next off: with the
// area on at the start it is on 3 s, then off 3 s and on 6 s in turn.
Routine PoisonOnOff::cycle() {
    for (;;) {
        co_await wait(kStep);
        setShown(PoisonLevel, false);
        co_await wait(kStep);
        setShown(PoisonLevel, true);
        co_await wait(kStep);
    }
}

}  // namespace rc
