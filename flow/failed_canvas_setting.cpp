#include "flow/failed_canvas_setting.h"

#include "flow/gameplay_links.h"

namespace rc {

void Failed_Canvas_Setting::start() { startRoutine(LetsGo()); }

Routine Failed_Canvas_Setting::LetsGo() {
    co_await wait(0.5);
    if (!setShown(Rate_Us_btn, true)) co_return;
    co_await wait(0.5);
    if (!setShown(Mainmenu_btn, true)) co_return;
    co_await wait(0.5);
    setShown(Restart_btn, true);
}

}  // namespace rc
