// On the hero: coins and dollars he touches flash an icon, go away and pay 10
// each into the stored balance a little later.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class Get_coins : public Component {
    RC_COMPONENT(Get_coins, Component)
    Ref<GameObject> coin_image;
    Ref<GameObject> Dollar_image;

    static constexpr double kPayDelay = 1.1;
    static constexpr int32_t kCoinValue = 10;

    void onTriggerEnter(Collider& other) override;
    /// One pickup's payment: the icons go and 10 is added to "Score".
    void CoinPaid();
    static void describe(Describe<Get_coins>& d);
};

}  // namespace rc
