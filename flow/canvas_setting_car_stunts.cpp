#include "flow/canvas_setting_car_stunts.h"

#include "flow/gameplay_links.h"

namespace rc {

void canvas_setting_CarStunts::start() { startRoutine(LetsGo()); }

Routine canvas_setting_CarStunts::LetsGo() {
    co_await wait(1.0);
    if (!setShown(B2, true)) co_return;
    co_await wait(1.5);
    if (!setShown(B1, true)) co_return;
    co_await wait(1.0);
    setShown(B3, true);
}

}  // namespace rc
