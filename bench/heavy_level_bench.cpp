// The most crowded level of the real content, engaged: every enemy in range of the
// hero and firing, 200 enemy bullets in flight (kept at 200), every trigger the
// level holds live. Reports the median and the 99th percentile of a frame.
//
// BM_HeavyLevel/hit_zones:0 is the same level with the enemies' hit zones switched
// off: the two sides show what the character's own pairs cost. profiled:1 runs the
// frame profiler and reports where a frame goes.
//
// BM_HeavyLevelHeroFire is the same level with the hero's own projectiles instead:
// 200 shoulder bullets in flight, fired by the shoulder gun from their template
// and steered by their movers (aimed over the enemies, who stay alive).
//
// BM_HeavyGraveLevel is grave mode's most crowded level, engaged in the same way.
// (The stunt scene has no enemies and no projectiles.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "combat/shoulder_fire.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/scene/content_library.h"
#include "engine/services/log.h"
#include "engine/store/store.h"
#include "flow/grave_controller.h"
#include "flow/level_handler.h"
#include "flow/new_game_controller.h"
#include "game/game_registry.h"
#include "kits/character/enemy_ai.h"

#ifndef RC_CONTENT_DIR
#error "RC_CONTENT_DIR names the content folder"
#endif

namespace rc {
namespace {

constexpr int kBullets = 200;

struct Level {
    World world;
    ContentLibrary content{world, RC_CONTENT_DIR};
    GameObject* hero = nullptr;
    std::vector<EnemyAIController*> enemies;
    TemplateRef bullet;
    std::vector<Ref<GameObject>> bullets;
    int number = 0;
    int triggers = 0;

    // Loads the scene once to find its most crowded level, then plays that one.
    template <class Controller>
    bool open(const std::string& scene, std::string& why) {
        registerAllTypes();
        if (!load(scene, why)) return false;
        auto* c = world.findComponent<Controller>();
        if (!c) {
            why = scene + " has no " + Controller::kTypeName;
            if (!world.log().lines().empty()) why += ": " + world.log().lines().back().text;
            return false;
        }
        int most = 0;
        for (size_t i = 0; i < c->Levels.size(); ++i)
            if (GameObject* l = c->Levels[i].get())
                if (auto* lh = l->getComponent<Level_Handler>(); lh && lh->NoOfEnemies > most) {
                    most = lh->NoOfEnemies;
                    number = int(i) + 1;
                }
        if (!number) return why = scene + " has no level with enemies", false;
        world.store().setInt("CurrentLevel", number);
        if (!load(scene, why)) return false;
        c = world.findComponent<Controller>();
        hero = c ? c->Active_Player.get() : nullptr;
        if (!hero) return why = "no hero in play", false;
        GameObject* level = c->Levels[size_t(number - 1)].get();
        enemies = level->getComponentsInChildren<EnemyAIController>();
        if (enemies.empty() || !enemies.front()->bullet) return why = "no armed enemy", false;
        bullet = enemies.front()->bullet;
        // Engaged: each enemy between its stop distance and its attack radius of the hero.
        const Vec3 at = hero->transform().position();
        for (size_t i = 0; i < enemies.size(); ++i) {
            const float a = float(i) * 6.2831853f / float(enemies.size());
            const float r = std::max(enemies[i]->stopDistance + 2.f, enemies[i]->attackRadius * 0.6f);
            enemies[i]->transform().setPosition(at + Vec3{r * std::cos(a), 0.f, r * std::sin(a)});
        }
        for (Collider* col : world.findComponents<Collider>()) triggers += col->isTrigger && col->isActiveAndEnabled();
        return true;
    }

    bool load(const std::string& scene, std::string& why) {
        if (!world.scenes().load(scene)) return why = scene + " did not load", false;
        world.step(1.0 / 60);
        world.step(1.0 / 60);
        return true;
    }

    void switchHitZones(bool on) {
        for (EnemyAIController* e : enemies)
            for (GameObject* child : e->gameObject().children())
                if (auto* zone = child->getComponent<BoxCollider>(); zone && zone->isTrigger) zone->setEnabled(on);
    }

    // Tops the bullets up to kBullets, each sent outwards from the hero on its own line.
    // The first ones get lives spread evenly up to the full two seconds, so that from
    // then on a few go and come each frame, as when enemies fire at their pace.
    void keepBulletsFlying() {
        std::erase_if(bullets, [](const Ref<GameObject>& b) { return !b; });
        const Vec3 at = hero->transform().position() + Vec3{0.f, 1.f, 0.f};
        const bool first = serial_ == 0;
        while (bullets.size() < size_t(kBullets)) {
            const float a = float(serial_++) * 2.39996f;
            const Vec3 dir{std::cos(a), 0.05f * std::sin(a * 3.f), std::sin(a)};
            GameObject& b = world.instantiate(*bullet.root, at + dir * 1.5f, kIdentity);
            if (auto* rb = b.getComponent<Rigidbody>()) {
                rb->useGravity = false;
                rb->setVelocity(dir * 20.f);
            }
            world.destroy(b, first ? 2.0 * double(bullets.size() + 1) / kBullets : 2.0);
            bullets.emplace_back(&b);
        }
    }

    // Presses the shoulder gun (two bullets a press), at most three times a frame,
    // until kBullets of them fly: a stream, as a player's presses make, rather than
    // one clump of bullets sharing a place. Their aim points up, so they pass over
    // the ring of enemies.
    bool keepHeroBulletsFlying(std::string& why) {
        if (!gun) {
            gun = world.findComponent<ShoulderFire>();
            GameObject* aim = world.findWithTag("ShoulderBulletLocation");
            if (!gun || !aim) return why = "no shoulder gun or aim", false;
            aim->transform().setLocalEulerAngles({-60.f, 0.f, 0.f});
        }
        for (int press = 0; press < 3 && world.countWithTag("E_Plane") < size_t(kBullets); ++press)
            gun->FireShoulderBullet();
        return true;
    }

    // The hero must live through the run: the benchmark measures play, not the lose panel.
    void keepHeroAlive() {
        if (auto* kit = hero->getComponent<ThirdPersonController>()) kit->setHealth(int32_t(kit->maxHealth));
    }

    ShoulderFire* gun = nullptr;

private:
    int serial_ = 0;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    const size_t k = std::min(v.size() - 1, size_t(p * double(v.size())));
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
    return v[k];
}

/// A second to engage and fill the air, then the timed frames; `feed` tops the
/// projectiles up (and keeps the hero alive) outside the timing. The frame times
/// go into the p50/p99 counters.
template <class Feed>
void timeFrames(benchmark::State& state, Level& level, Feed feed) {
    for (int i = 0; i < 60; ++i) {
        feed();
        level.world.step(1.0 / 60);
    }
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        feed();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        level.world.step(1.0 / 60);
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["level"] = level.number;
    state.counters["p50_us"] = percentile(frames, 0.50);
    state.counters["p99_us"] = percentile(frames, 0.99);
}

/// Enemy fire: the bullets kept at kBullets and the hero kept alive, timed; then what
/// the level holds.
void timeEnemyFire(benchmark::State& state, Level& level) {
    timeFrames(state, level, [&] {
        level.keepBulletsFlying();
        level.keepHeroAlive();
    });
    state.counters["enemies"] = double(level.enemies.size());
    state.counters["triggers"] = level.triggers;
    state.counters["colliders"] = double(level.world.physics().colliderCount());
}

void BM_HeavyLevel(benchmark::State& state) {
    Level level;
    std::string why;
    if (!level.open<NewGameController>("GamePlay", why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    level.switchHitZones(state.range(0) != 0);
    FrameProfiler& prof = level.world.profiler();
    prof.setEnabled(state.range(1) != 0);
    timeEnemyFire(state, level);
    state.counters["engaged"] = double(std::count_if(level.enemies.begin(), level.enemies.end(),
                                                     [](auto* e) { return e->target() != nullptr; }));
    // Where a frame goes (mean per frame), when profiled.
    using Phase = FrameProfiler::Phase;
    const double n = double(std::max<uint64_t>(prof.stats(Phase::Frame).calls, 1));
    auto perFrame = [&](Phase p) { return prof.stats(p).totalSeconds * 1e6 / n; };
    if (prof.enabled()) {
        state.counters["fixed_hooks_us"] = perFrame(Phase::FixedHooks);
        state.counters["physics_us"] = perFrame(Phase::Physics);
        state.counters["contacts_us"] = perFrame(Phase::Contacts);
        state.counters["updates_us"] = perFrame(Phase::StartsAndUpdates);
        state.counters["removals_us"] = perFrame(Phase::Removals);
    }
}
BENCHMARK(BM_HeavyLevel)
    ->ArgNames({"hit_zones", "profiled"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

void BM_HeavyLevelHeroFire(benchmark::State& state) {
    Level level;
    std::string why;
    if (!level.open<NewGameController>("GamePlay", why) || !level.keepHeroBulletsFlying(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    timeFrames(state, level, [&] {
        level.keepHeroBulletsFlying(why);
        level.keepHeroAlive();
    });
    state.counters["in_flight"] = double(level.world.countWithTag("E_Plane"));
    state.counters["kills"] = NewGameController::Kill;
}
BENCHMARK(BM_HeavyLevelHeroFire)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Grave mode's most crowded level, engaged, with 200 enemy bullets in flight.
void BM_HeavyGraveLevel(benchmark::State& state) {
    Level level;
    std::string why;
    if (!level.open<GraveController>("GraveScene", why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    timeEnemyFire(state, level);
}
BENCHMARK(BM_HeavyGraveLevel)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rc
