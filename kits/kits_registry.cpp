/*
 * Adds the component classes of the kits to the type registry that the caller passes in. One
 * function does all of it and keeps no state, so the caller decides when it runs and which
 * registry is filled. The classes are named as template arguments, which is why their headers are
 * included here: a new kit component needs both its include and its add line.
 */
#include "kits/kits_registry.h"
#include "engine/core/reflection.h"
#include "kits/ads/ad_sdk.h"
#include "kits/bike/bike.h"
#include "kits/car/car_controller.h"
#include "kits/character/climbing_action.h"
#include "kits/character/follow_camera.h"
#include "kits/character/enemy_ai.h"
#include "kits/character/swimming_action.h"
#include "kits/character/third_person_controller.h"
#include "kits/daily_rewards/daily_rewards.h"
#include "kits/minimap/minimap.h"
#include "kits/rpg/bullet_status.h"
#include "kits/rpg/character_status.h"
#include "kits/traffic/traffic_system.h"

namespace rc {

// The kits' component table, one line per class.
void registerKitTypes(TypeRegistry& r) {
    // ads/
    r.add<AdSdkPump>();
    // character/, rpg/
    r.add<ThirdPersonController>();
    r.add<FollowCamera>();
    r.add<SwimmingAction>();
    r.add<ClimbingAction>();
    r.add<EnemyAIController>();
    r.add<CharacterStatus>();
    r.add<BulletStatus>();
    // car/, bike/, minimap/, traffic/
    r.add<CarController>();
    r.add<CarControlPanel>();
    r.add<BikeController>();
    r.add<BikeCamera>();
    r.add<MiniMap>();
    r.add<MiniMapMarker>();
    r.add<TrafficSystem>();
    // daily_rewards/
    r.add<DailyRewards>();
}

}  // namespace rc
