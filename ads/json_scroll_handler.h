// The cross-promotion slider: one button per promoted game, named by its index,
// showing the game's wide picture. Switched off in the scene; the feed loader
// switches it on, and the first switch-on builds the list.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class JsonScrollHandler : public Component {
    RC_COMPONENT(JsonScrollHandler, Component)
    Ref<GameObject> ScrollViewContent;
    TemplateRef Button_instantiate;
    Ref<GameObject> CP_Panel;

    void start() override;
    void ClickOnScrollView();
    void Hide_CP();
    static void describe(Describe<JsonScrollHandler>& d);
};

/// Switches on the slider list on `holder` (a first switch-on builds it); none: nothing.
void switchOnSliderList(GameObject* holder);

}  // namespace rc
