#include "frontend/exit_setting.h"

#include "flow/gameplay_links.h"

namespace rc {

void exit_setting::start() {
    if (setShown(BG, true)) invoke("ShowText", kTextDelay);
}

void exit_setting::ShowText() {
    if (setShown(rate_us_text, true)) invoke("ShowButtons", kButtonsDelay);
}

void exit_setting::ShowButtons() { setShown(btns, true); }

}  // namespace rc
