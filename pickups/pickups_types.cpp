/*
 * Adds the pickup components to the registry it is given, one call per class. A class left out
 * here would be missing from the table, even if its own code builds.
 */
#include "pickups/pickups_types.h"

#include "engine/core/reflection.h"
#include "pickups/check_rewrded.h"
#include "pickups/coin_surprise.h"
#include "pickups/get_coins.h"
#include "pickups/hazana_pick_demo.h"
#include "pickups/health_refill_container.h"
#include "pickups/poison_on_off.h"
#include "pickups/shield_protection.h"
#include "pickups/shield_stop.h"
#include "pickups/speed_boost.h"
#include "pickups/suitcaseget.h"
#include "pickups/surprise_box.h"
#include "pickups/surprise_things.h"

namespace rc {

void registerPickupsTypes(TypeRegistry& r) {
    r.add<Surprise_Box>();
    r.add<Surprise_things>();
    // The two boosts are added without SpeedBoostBase, whose protected constructor keeps it from
    // being created on its own.
    r.add<SpeedboostSurprise>();
    r.add<Speedboostkrao>();
    r.add<Shield_Protection>();
    r.add<Shield_Stop>();
    r.add<HealthRefillContainer>();
    r.add<Coin_Surprise>();
    r.add<Get_coins>();
    r.add<Check_Rewrded>();
    r.add<Suitcaseget>();
    r.add<PoisonOnOff>();
    r.add<HazanaPickDemo>();
}

}  // namespace rc
