/*
 * Reveals three buttons at 0.5, 1.0 and 1.5 seconds through revealInTurn.
 */
#include "flow/failed_canvas_setting.h"

#include "flow/canvas_setting.h"

namespace rc {

void Failed_Canvas_Setting::start() { startRoutine(LetsGo()); }

Routine Failed_Canvas_Setting::LetsGo() {
    return revealInTurn({{0.5, Rate_Us_btn}, {0.5, Mainmenu_btn}, {0.5, Restart_btn}});
}

}  // namespace rc
