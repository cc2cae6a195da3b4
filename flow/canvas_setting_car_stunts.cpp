/*
 * Reveals B2, B1 and B3 at 1.0, 2.5 and 3.5 seconds through revealInTurn.
 */
#include "flow/canvas_setting_car_stunts.h"

#include "flow/canvas_setting.h"

namespace rc {

void canvas_setting_CarStunts::start() { startRoutine(LetsGo()); }

Routine canvas_setting_CarStunts::LetsGo() { return revealInTurn({{1.0, B2}, {1.5, B1}, {1.0, B3}}); }

}  // namespace rc
