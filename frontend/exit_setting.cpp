/*
 * Chains the reveals through calls invoked by name, each scheduled only when the step before it
 * succeeded.
 */
#include "frontend/exit_setting.h"

#include "common/display.h"

namespace rc {

void exit_setting::start() {
    if (setShown(BG, true)) invoke("ShowText", kTextDelay);
}

void exit_setting::ShowText() {
    if (setShown(rate_us_text, true)) invoke("ShowButtons", kButtonsDelay);
}

void exit_setting::ShowButtons() { setShown(btns, true); }

}  // namespace rc
