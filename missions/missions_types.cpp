/*
 * Adds the mission components to the registry it is given, one call per class, so a new component
 * here needs its include and its own line.
 */
#include "missions/missions_types.h"

#include "engine/core/reflection.h"
#include "missions/bomb_diffused.h"
#include "missions/celebration.h"
#include "missions/check_points.h"
#include "missions/enemy_group_trigger.h"
#include "missions/enemy_spawn_script.h"
#include "missions/find_distance.h"
#include "missions/mission_clock.h"
#include "missions/mission_cmp.h"
#include "missions/misson_statements.h"
#include "missions/story.h"

namespace rc {

void registerMissionsTypes(TypeRegistry& r) {
    r.add<Check_Points>();
    r.add<MissionCmp>();
    r.add<Celebration>();
    r.add<map_On>();
    r.add<OnTriggerOn>();
    r.add<Enemy_Spawn_Script>();
    r.add<Find_Distance>();
    // Only the two concrete clocks are added; MissionClock is abstract and cannot be created.
    r.add<BombMissionCoinsTimer>();
    r.add<BonusMissionTimer>();
    r.add<BombDiffused>();
    r.add<MissonStatements>();
    r.add<Story>();
}

}  // namespace rc
