/*
 * Adds the combat component classes to the game's type registry, then installs the kit extensions.
 * The bases FormWeapon and FireReaction are not listed: their kind() is pure virtual, so no object
 * of them can be made, and their concrete classes are added instead. A class joins the table
 * through its included header and its own add line.
 */
#include "combat/combat_types.h"

#include "combat/buildings_off.h"
#include "combat/bullet_damage.h"
#include "combat/cage_destroy.h"
#include "combat/coin_enemy.h"
#include "combat/delay_bullet_move.h"
#include "combat/destroy_enemy.h"
#include "combat/fire_reactions.h"
#include "combat/form_weapon.h"
#include "combat/hand_power_on.h"
#include "combat/health_disappear.h"
#include "combat/hit_zones.h"
#include "combat/kil_plus_plus.h"
#include "combat/level_triggers.h"
#include "combat/lock_on_zones.h"
#include "combat/missile_power.h"
#include "combat/parical_health.h"
#include "combat/press_limiters.h"
#include "combat/rpg_death.h"
#include "combat/shoulder_fire.h"
#include "combat/special_powers.h"
#include "combat/steered_movers.h"
#include "combat/swim_check.h"
#include "combat/target_its.h"
#include "combat/touch_kills.h"
#include "combat/traffic_targets.h"
#include "combat/vehicle_targets.h"
#include "engine/core/reflection.h"

namespace rc {

void registerCombatTypes(TypeRegistry& r) {
    // Weapons of the forms and their press limiters.
    r.add<Car_Fire_Script>();
    // Runs the same FormWeapon code as Car_Fire_Script; its own kKind and the field names in its
    // describe set it apart.
    r.add<Bike_Fire_Script>();
    r.add<Vehicle_Fire_Script>();
    // The gun-only member of the weapon family: its heavy kind is None and its describe registers
    // no heavy operation.
    r.add<shoot_handling_car>();
    r.add<FlyOn>();
    r.add<DragonShooting>();
    r.add<fire_delay_btn>();
    r.add<FireBtn_delay>();
    // Projectile movers and the hero's damage.
    r.add<CarGoli_Move>();
    r.add<Direction_Car_Goli>();
    r.add<Direction_Bike_Goli>();
    r.add<Direction_Fly_Goli>();
    r.add<ArmPowerMove>();
    r.add<ShoulderBall_Move>();
    r.add<Vehicle_Bullet_Move>();
    r.add<Tank_Move_Ball_Car>();
    r.add<IAP_Bulltet_Move>();
    r.add<DelayBulletMove>();
    // This is the receiving side: it lowers the health of the controller beside it and moves
    // nothing.
    r.add<Bullet_Damage>();
    // Special powers.
    r.add<Special_Powers>();
    r.add<Missile_Power>();
    r.add<ShoulderFire>();
    r.add<Hand_PowerOn>();
    // Hits and kills.
    r.add<destroy_enemy>();
    r.add<dec_heatlh>();
    r.add<dec_heatlhGraveMode>();
    r.add<parical_health>();
    r.add<Kill_Enemy>();
    r.add<enemy_trig>();
    r.add<TankDestroy>();
    r.add<AirCraft_Destroy>();
    // This and the next two are one implementation with different blast tables.
    r.add<Fire_Reaction>();
    r.add<Fire_Reaction_Coins>();
    r.add<Fire_Reaction_Kelvo>();
    r.add<Car_BusITSBusDestroy>();
    r.add<Car_RedishITSCarDestroy>();
    r.add<Car_TaxiITSCarDestroy>();
    r.add<KilPlusPlus>();
    // Waits on the kill counter that destroy_enemy and coin_Enemy raise.
    r.add<CageDestroy>();
    r.add<coin_Enemy>();
    r.add<CubeScript>();
    r.add<for_Check>();
    r.add<BuildingsOff>();
    r.add<Target_ITS>();
    // Lock-on, swimming and the health item.
    r.add<LockOnTargetOnOff>();
    r.add<GraveLockOnTarget>();
    r.add<SwimCheck>();
    r.add<HealthDisappear>();

    installCombatKitExtensions();
}

}  // namespace rc
