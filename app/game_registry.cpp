/*
 * Fills the type registry with the component classes of the engine, the kits and the game, in that
 * order. registerAllTypes does this once for the shared TypeRegistry::instance(), while
 * registerGameTypes adds the game's own classes to whichever registry it is given. The reference
 * code in app/references.cpp looks class names up in that same shared instance, so registration
 * has to come before any reference is resolved.
 */
#include "app/game_registry.h"

#include "ads/ads_initializer.h"
#include "ads/banner_ad.h"
#include "ads/big_banner_ad.h"
#include "ads/call_for_data.h"
#include "ads/cpon.h"
#include "ads/interstitial_ads.h"
#include "ads/json_convert.h"
#include "ads/json_offline.h"
#include "ads/json_scroll_handler.h"
#include "ads/link_buttons.h"
#include "ads/orvo_ads.h"
#include "ads/parse_json.h"
#include "ads/rewarded_video.h"
#include "combat/destroy_enemy.h"
#include "flow/level_handler.h"
#include "flow/level_setting.h"
#include "flow/new_game_controller.h"
#include "forms/flying_bat_button.h"
#include "forms/flying_car_button.h"
#include "forms/flying_chair_button.h"
#include "forms/flying_yello_bat_button.h"
#include "forms/spido_environment_cars.h"
#include "forms/wheel_chair_env.h"
#include "flow/canvas_setting.h"
#include "flow/canvas_setting_car_stunts.h"
#include "flow/failed_canvas_setting.h"
#include "flow/gameplayscene.h"
#include "flow/handler.h"
#include "flow/level_manager.h"
#include "flow/level_manager_functions.h"
#include "flow/loading_handler.h"
#include "flow/loading_handling.h"
#include "flow/mission_complete.h"
#include "flow/mission_fail.h"
#include "flow/tutorial_climb_hints.h"
#include "missions/check_points.h"
#include "frontend/animationsetting.h"
#include "frontend/exit_setting.h"
#include "frontend/fire_direction.h"
#include "frontend/hand_hints.h"
#include "frontend/handling.h"
#include "frontend/inapppurchase11.h"
#include "frontend/integration_daily_rewards.h"
#include "frontend/persistent.h"
#include "frontend/profile_picture.h"
#include "frontend/showcase.h"
#include "frontend/swipe_area.h"
#include "engine/core/reflection.h"
#include "engine/engine_types.h"
#include "kits/kits_registry.h"

namespace rc {

// The game's component table, one line per class, grouped by folder.
void registerGameTypes(TypeRegistry& r) {
    // flow/ (gameplay scene)
    r.add<NewGameController>();
    r.add<Level_Handler>();
    r.add<level_setting>();
    // flow/ (level selection, panels, loading)
    r.add<LevelManager>();
    r.add<LevelManagerFunctions>();
    r.add<canvas_setting>();
    r.add<canvas_setting_CarStunts>();
    r.add<Failed_Canvas_Setting>();
    r.add<Handler>();
    r.add<mission_fail>();
    r.add<missionComplete>();
    r.add<loading_handler>();
    r.add<LoadingHandling>();
    // No include above bears this class's name: a header can declare more than one component, and
    // each needs its own line here. Comparing the table with the list of headers is therefore not
    // enough to find a missing class.
    r.add<LoadingBarFill>();
    r.add<Gameplayscene>();
    r.add<TutorialClimbHints>();
    // missions/
    r.add<Check_Points>();
    // forms/ (form numbers)
    r.add<SpidoEnvironmentCars>();
    r.add<WheelChairEnv>();
    r.add<Flying_Bat_Button>();
    r.add<Flying_Car_Button>();
    r.add<Flying_YelloBat_Button>();
    r.add<Flying_Chair_Button>();
    // combat/
    r.add<destroy_enemy>();
    // frontend/ (main menu, profile)
    r.add<Handling>();
    r.add<exit_setting>();
    r.add<animationsetting>();
    r.add<IntegrationDailyRewards>();
    r.add<PersistentMusic>();
    r.add<PersistentObject>();
    r.add<Profile_Picture>();
    // frontend/ (character selection, gameplay hint)
    r.add<inapppurchase11>();
    r.add<MainPlayerIAP>();
    r.add<InappAnimation>();
    r.add<InappDragonFire>();
    r.add<InappShootings>();
    // The car, bike, drone and jet variants are separate classes, so registering one does not
    // bring in the others.
    r.add<InappFireDirectionCar>();
    r.add<InappFireDirectionBike>();
    r.add<InappFireDirectionDrone>();
    r.add<InappFireDirectionJet>();
    r.add<iap_car_hand_script>();
    r.add<iap_bike_hand_script>();
    r.add<iap_drone_hand_script>();
    r.add<iap_jet_hand_script>();
    r.add<iap_dragon_hand_script>();
    r.add<iap_robot_hand_script>();
    r.add<off_hand>();
    r.add<SwipeArea>();
    // ads/
    r.add<BannerAd>();
    r.add<BigBannerAd>();
    r.add<InterstitialAds>();
    r.add<RewardedVideo>();
    r.add<AdsInitializer>();
    r.add<Orvo_Ads>();
    // ads/ (cross-promotion)
    r.add<CallForData>();
    r.add<parseJSON>();
    r.add<JsonScrollHandler>();
    r.add<JsonConvert>();
    r.add<CPon>();
    r.add<GotoUrl>();
    r.add<ToastExample>();
    r.add<JsonOffline>();
}

void registerAllTypes() {
    // The flag guards this function alone; a direct call of registerGameTypes adds its types
    // whatever `done` says. It is a plain bool without a lock, so the first call should finish
    // before other threads make one.
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call made from within a registration returns at once
    // instead of starting over. It also means that a registration ended by an exception is not
    // tried again.
    done = true;
    TypeRegistry& r = TypeRegistry::instance();
    registerEngineTypes(r);
    registerKitTypes(r);
    registerGameTypes(r);
}

}  // namespace rc
