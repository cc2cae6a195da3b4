// The settings panel's steering-scheme buttons: the pressed one chooses the
// car kit's on-screen scheme for the running game (not stored) and turns red,
// the others white.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class HandleRCCControl : public Component {
    RC_COMPONENT(HandleRCCControl, Component)
    /// The scheme buttons, by scheme: 0 buttons, 1 tilt, 2 wheel, 3 joystick.
    std::vector<Ref<GameObject>> Buttons;

    static constexpr Color kChosen{1.f, 0.f, 0.f, 1.f};
    static constexpr Color kOther{1.f, 1.f, 1.f, 1.f};

    void CallControlFunction(int32_t scheme);
    void HandLeColorButton();
    static void describe(Describe<HandleRCCControl>& d);

private:
    std::string NameOfButton;
};

}  // namespace rc
