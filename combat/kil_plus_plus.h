// A key point: the hero touching it plays the key-taking model of the character
// in play, and 1.5 s later the cage marker goes and a kill is counted.
#pragma once

#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class KilPlusPlus : public Component {
    RC_COMPONENT(KilPlusPlus, Component)
    Ref<GameObject> cagefalse;
    std::vector<Ref<GameObject>> playerskeypick;
    /// The entry of the character in play, chosen on creation.
    Ref<GameObject> playerkey;

    void Cagef();

    void awake() override;
    void onTriggerEnter(Collider& other) override;
    static void describe(Describe<KilPlusPlus>& d);
};

}  // namespace rc
