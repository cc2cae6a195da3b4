// Objects that live on through scene loads: the background music (one per run;
// copies placed in later scenes remove themselves) and any other object.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class PersistentMusic : public Component {
    RC_COMPONENT(PersistentMusic, Component)
    void awake() override;
    void start() override;

private:
    bool duplicate_ = false;
};

class PersistentObject : public Component {
    RC_COMPONENT(PersistentObject, Component)
    void start() override;
};

}  // namespace rc
