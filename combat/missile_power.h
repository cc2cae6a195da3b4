// The robot's missile power: a limited number of uses; each press locks the
// button, plays the uppercut, and the missile leaves 0.9 s later.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class Button;
class Text;

class Missile_Power : public Component {
    RC_COMPONENT(Missile_Power, Component)
    std::vector<TemplateRef> Missiles;
    Ref<GameObject> MissileLocation;
    std::vector<Ref<GameObject>> playertransformer;
    Ref<GameObject> player;
    Ref<Button> MizzileButton;
    Ref<Text> No_Text;
    /// Uses left; set per scene.
    int32_t count = 0;

    void MissileShoot();

    void start() override;
    void lateUpdate() override;
    static void describe(Describe<Missile_Power>& d);

private:
    Routine launch();
};

}  // namespace rc
