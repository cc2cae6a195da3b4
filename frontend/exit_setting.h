// Reveals a dialog in three steps: its backdrop at once, its text 1 s later, its
// buttons 0.5 s after that. Only the first time the dialog opens.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class exit_setting : public Component {
    RC_COMPONENT(exit_setting, Component)
    Ref<GameObject> BG;
    Ref<GameObject> rate_us_text;
    Ref<GameObject> btns;

    static constexpr double kTextDelay = 1.0;
    static constexpr double kButtonsDelay = 0.5;

    void start() override;
    // Delayed calls rather than a routine: closing the dialog midway must not
    // leave it without its buttons the next time it opens.
    void ShowText();
    void ShowButtons();
    static void describe(Describe<exit_setting>& d) {
        d.field("BG", &exit_setting::BG)
            .field("rate_us_text", &exit_setting::rate_us_text)
            .field("btns", &exit_setting::btns)
            .op("ShowText", &exit_setting::ShowText)
            .op("ShowButtons", &exit_setting::ShowButtons);
    }
};

}  // namespace rc
