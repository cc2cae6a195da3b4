/*
 * Enters the concrete components of the front end into the registry it is given, one add per
 * class.
 */
#include "frontend/frontend_types.h"

#include "engine/core/reflection.h"
#include "frontend/animationsetting.h"
#include "frontend/exit_setting.h"
#include "frontend/fire_direction.h"
#include "frontend/hand_hints.h"
#include "frontend/handling.h"
#include "frontend/inapppurchase11.h"
#include "frontend/integration_daily_rewards.h"
#include "frontend/persistent.h"
#include "frontend/profile_picture.h"
#include "frontend/score_daily_rewards.h"
#include "frontend/showcase.h"
#include "frontend/swipe_area.h"

namespace rc {

// A new component needs its own add here and its header included above, because the class itself
// is the template argument.
void registerFrontendTypes(TypeRegistry& r) {
    r.add<Handling>();
    r.add<exit_setting>();
    r.add<animationsetting>();
    r.add<IntegrationDailyRewards>();
    r.add<ScoreDailyRewards>();
    r.add<PersistentMusic>();
    r.add<PersistentObject>();
    r.add<Profile_Picture>();
    r.add<inapppurchase11>();
    r.add<MainPlayerIAP>();
    r.add<InappAnimation>();
    r.add<InappDragonFire>();
    r.add<InappShootings>();
    // The shared base InappFireDirection is not added: its constructor is protected and needs a
    // marker tag, which these four supply.
    r.add<InappFireDirectionCar>();
    r.add<InappFireDirectionBike>();
    r.add<InappFireDirectionDrone>();
    r.add<InappFireDirectionJet>();
    // The same holds for iap_hand_hint, whose subclasses supply the stage.
    r.add<iap_car_hand_script>();
    r.add<iap_bike_hand_script>();
    r.add<iap_drone_hand_script>();
    r.add<iap_jet_hand_script>();
    r.add<iap_dragon_hand_script>();
    r.add<iap_robot_hand_script>();
    r.add<off_hand>();
    r.add<SwipeArea>();
}

}  // namespace rc
