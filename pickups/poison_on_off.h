// Switches a poison area off and on in turn, 3 s each way after the first 3 s.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class PoisonOnOff : public Component {
    RC_COMPONENT(PoisonOnOff, Component)
    Ref<GameObject> PoisonLevel;

    static constexpr double kStep = 3.0;

    void start() override;
    static void describe(Describe<PoisonOnOff>& d) { d.field("PoisonLevel", &PoisonOnOff::PoisonLevel); }

private:
    Routine cycle();
};

}  // namespace rc
