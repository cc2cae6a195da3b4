// Cost of a frame of the real gameplay scene (level 21) with a number of the
// hero's shoulder bullets in flight: each one a real copy of its template with
// its steered mover, rigid body and trigger, fired by the shoulder gun.
#include <benchmark/benchmark.h>

#include "combat/shoulder_fire.h"
#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/scene/content_library.h"
#include "engine/store/store.h"
#include "flow/level_manager.h"
#include "flow/new_game_controller.h"
#include "game/game_registry.h"

namespace rc {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kBulletLife = 0.8;  // seconds a shoulder bullet flies

void BM_GameplayFrameWithProjectiles(benchmark::State& state) {
    registerAllTypes();
    World world;
    ContentLibrary content{world, RC_CONTENT_DIR};
    LevelManager::levelMode = 2;
    keys::CurrentLevel.write(world.store(), 21);
    if (!world.scenes().load("GamePlay")) {
        state.SkipWithError("the gameplay scene does not load");
        return;
    }
    world.step(kFrame);
    world.step(kFrame);
    auto* controller = world.findComponent<NewGameController>();
    auto* gun = world.findComponent<ShoulderFire>();
    if (!controller || !gun || !controller->Active_Player) {
        state.SkipWithError("no controller, hero or shoulder gun in the scene");
        return;
    }
    controller->Continue();
    // Facing away from the level's enemies, so the bullets fly and kill nobody.
    controller->Active_Player->transform().setEulerAngles({0, 180, 0});

    // Two bullets a press; enough presses a frame to keep `target` in the air.
    const double target = static_cast<double>(state.range(0));
    const double perFrame = target / (kBulletLife / kFrame);
    double owed = 0;
    auto frame = [&] {
        for (owed += perFrame; owed >= 2; owed -= 2) gun->FireShoulderBullet();
        world.step(kFrame);
    };
    for (int i = 0; i < 120; ++i) frame();  // reach the steady state
    for (auto _ : state) frame();
    state.counters["in_flight"] = static_cast<double>(world.countWithTag("E_Plane"));
    state.counters["objects"] = static_cast<double>(world.objectCount());
}

BENCHMARK(BM_GameplayFrameWithProjectiles)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rc
