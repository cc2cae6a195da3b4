/*
 * Fills the single shared type registry in layers: the engine's types, then the kits', then the
 * game's own, one registration call per folder. A static flag turns every call after the first
 * into a no-op.
 */
#include "game/game_registry.h"

#include "engine/core/reflection.h"
#include "engine/engine_types.h"
#include "forms/forms_types.h"
#include "ads/ads_types.h"
#include "flow/flow_types.h"
#include "combat/combat_types.h"
#include "missions/missions_types.h"
#include "pickups/pickups_types.h"
#include "frontend/frontend_types.h"
#include "kits/kits_registry.h"

namespace rc {

// The game's component table: one registration function per folder, bottom layer first.
void registerGameTypes(TypeRegistry& r) {
    registerFormsTypes(r);
    registerAdsTypes(r);
    registerFlowTypes(r);
    registerCombatTypes(r);
    registerPickupsTypes(r);
    registerMissionsTypes(r);
    registerFrontendTypes(r);
}

void registerAllTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a nested call also returns early.
    done = true;
    TypeRegistry& r = TypeRegistry::instance();
    registerEngineTypes(r);
    registerKitTypes(r);
    registerGameTypes(r);
}

}  // namespace rc
