// The icon shortcut: every 2 s the button tagged "CPButton" shows the next
// promoted game's icon, in feed order, and a press opens that game's page.
#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace rc {

class JsonConvert : public Component {
    RC_COMPONENT(JsonConvert, Component)
    int32_t count = 0;
    std::string CurrenLink;

    void start() override;
    void CrossPromotionClick();
    void NAVIG(const std::string& name);
    static void describe(Describe<JsonConvert>& d);

private:
    Routine rotate();
};

}  // namespace rc
