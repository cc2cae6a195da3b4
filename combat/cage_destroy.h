// A cage that opens once the level's kills are all counted.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class CageDestroy : public Component {
    RC_COMPONENT(CageDestroy, Component)
    Ref<GameObject> Cage;
    /// The figure inside, with its animator.
    Ref<GameObject> anim;

    void lateUpdate() override;
    static void describe(Describe<CageDestroy>& d);
};

}  // namespace rc
