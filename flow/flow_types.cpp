/*
 * Adds the flow components to the type registry. A click binding can reach an operation only when
 * the registry's find() knows the component's type, so a new flow component needs a line here as
 * well as its include.
 */
#include "flow/flow_types.h"

#include "engine/core/reflection.h"
#include "flow/canvas_setting.h"
#include "flow/canvas_setting_car_stunts.h"
#include "flow/failed_canvas_setting.h"
#include "flow/gameplayscene.h"
#include "flow/grave_controller.h"
#include "flow/handler.h"
#include "flow/level_handler.h"
#include "flow/level_manager.h"
#include "flow/level_manager_functions.h"
#include "flow/level_setting.h"
#include "flow/loading_handler.h"
#include "flow/loading_handling.h"
#include "flow/mission_complete.h"
#include "flow/mission_fail.h"
#include "flow/new_game_controller.h"
#include "flow/tutorial_climb_hints.h"

namespace rc {

void registerFlowTypes(TypeRegistry& r) {
    r.add<NewGameController>();
    r.add<Level_Handler>();
    r.add<level_setting>();
    r.add<LevelManager>();
    r.add<LevelManagerFunctions>();
    // SuccessPanelReveal, the base of this class and the next, is not added: its constructor needs
    // a controller's flag and star count, which these two supply.
    r.add<canvas_setting>();
    r.add<Grave_Canvas_Setting>();
    r.add<GraveController>();
    r.add<canvas_setting_CarStunts>();
    r.add<Failed_Canvas_Setting>();
    r.add<Handler>();
    r.add<mission_fail>();
    r.add<missionComplete>();
    r.add<loading_handler>();
    r.add<LoadingHandling>();
    r.add<LoadingBarFill>();
    r.add<Gameplayscene>();
    r.add<TutorialClimbHints>();
}

}  // namespace rc
