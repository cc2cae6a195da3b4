#include "combat/traffic_targets.h"

#include "combat/combat_common.h"
#include "common/saturating.h"
#include "engine/physics/physics.h"

namespace rc {

void TrafficTarget::onTriggerEnter(Collider& other) {
    // Any contact counts towards the hits; only a bullet can complete them.
    firehitCount = saturatingAdd(firehitCount, 1);
    if (!other.gameObject().compareTag("E_Plane") || firehitCount < 2) return;
    firehitCount = 0;
    const int32_t level = currentLevelNumber(world());
    for (int32_t listed : car_destroy_levls)
        if (listed == level) countKillGameplay();
}

}  // namespace rc
