// What the window draws for a level of the gameplay scene: gathering the frame's
// batch, and its draw calls against the scene's shape-material pairs (one
// instanced draw per pair, plus one for all particles; never one per object).
#include <benchmark/benchmark.h>

#include <set>

#include "app/game.h"
#include "engine/core/world.h"
#include "engine/media/mesh_renderer.h"
#include "game/game_registry.h"
#include "window/scene_renderer.h"

namespace rc {
namespace {

std::unique_ptr<Game> levelInPlay() {
    registerAllTypes();
    GameOptions options;
    options.content = RC_CONTENT_DIR;
    std::string error;
    auto game = Game::create(options, error);
    if (!game || !loadScene(game->world(), "GamePlay", error)) return nullptr;
    for (int i = 0; i < 120; ++i) game->world().step(kFrameSeconds);
    return game;
}

void BM_GatherLevelBatch(benchmark::State& state) {
    auto game = levelInPlay();
    if (!game) {
        state.SkipWithError("the gameplay scene did not load");
        return;
    }
    World& world = game->world();
    SceneBatch batch;
    for (auto _ : state) {
        batch = gatherScene(world);
        benchmark::DoNotOptimize(batch.groups.data());
    }
    std::set<std::pair<int, const Material*>> pairs;
    size_t renderers = 0;
    for (MeshRenderer* m : world.findComponents<MeshRenderer>())
        if (m->isActiveAndEnabled() && m->color.a > 0.f) {
            pairs.emplace(static_cast<int>(m->shape), m->material.get());
            ++renderers;
        }
    state.counters["mesh_renderers"] = static_cast<double>(renderers);
    state.counters["shape_material_pairs"] = static_cast<double>(pairs.size());
    state.counters["draw_calls"] = static_cast<double>(batch.drawCalls());
    state.counters["particle_billboards"] = static_cast<double>(batch.billboards.size());
}
BENCHMARK(BM_GatherLevelBatch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rc
