#include "pickups/get_coins.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "common/display.h"
#include "common/saturating.h"
#include "common/stored_keys.h"

namespace rc {

void Get_coins::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.compareTag("coin")) setShown(coin_image, true);
    else if (o.compareTag("Dollar")) setShown(Dollar_image, true);
    else return;
    // A coin touched by two of the hero's colliders in one step pays once: its
    // colliders leave the physics now, the object itself at the end of the frame.
    for (Collider* c : o.getComponents<Collider>()) c->setEnabled(false);
    world().destroy(o);
    invoke("CoinPaid", kPayDelay);
}

void Get_coins::CoinPaid() {
    setShown(coin_image, false);
    setShown(Dollar_image, false);
    Store& s = world().store();
    keys::Score.write(s, saturatingAdd(keys::Score.read(s), kCoinValue));
}

void Get_coins::describe(Describe<Get_coins>& d) {
    d.field("coin_image", &Get_coins::coin_image)
        .field("Dollar_image", &Get_coins::Dollar_image)
        .op("CoinPaid", &Get_coins::CoinPaid);
}

}  // namespace rc
