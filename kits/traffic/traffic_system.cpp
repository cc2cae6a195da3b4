/*
 * Keeps moving vehicles around the anchor. Each update first walks cars_, dropping cars that are
 * gone, out of range or without a usable lane and driving the rest, and then, when spawnTimer_
 * runs out, lets trySpawn add at most one. cars_ links the two halves: the driving loop follows
 * the lane and waypoint numbers that trySpawn stores, and trySpawn reads the cars' positions to
 * keep its spacing. Ranges are measured on the ground plane, while driving follows the waypoints
 * in height too.
 */
#include "kits/traffic/traffic_system.h"

#include <cmath>

#include "engine/core/world.h"

namespace rc {

namespace {

// Height is left out, so a car on a bridge right above a point counts as distance 0. The result is
// squared: compare it with a squared limit.
float flatDistance2(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

std::vector<GameObject*> TrafficSystem::spawned() const {
    std::vector<GameObject*> out;
    for (const Car& c : cars_)
        if (GameObject* o = c.object.get()) out.push_back(o);
    return out;
}

void TrafficSystem::update() {
    const GameObject* a = anchor ? anchor.get() : &gameObject();
    const Vec3 centre = a->transform().position();
    const float r = radius > 0.f ? radius : 0.f;  // NaN counts as 0
    const float dt = static_cast<float>(world().time().deltaTime);
    // A negative, NaN or infinite speed gives a step of 0, so cars stand still instead of getting
    // a broken position.
    const float step = (std::isfinite(speed) && speed > 0.f ? speed : 0.f) * dt;

    // i moves on only when the car stays; after an erase the next car has slid into the same
    // index.
    for (size_t i = 0; i < cars_.size();) {
        Car& c = cars_[i];
        GameObject* o = c.object.get();
        // Gone (removed by someone else), or a lane that lost its waypoints.
        const GameObject* lane = c.lane < lanes.size() ? lanes[c.lane].get() : nullptr;
        if (!o || !lane || lane->childCount() == 0) {
            if (o) world().destroy(*o);
            cars_.erase(cars_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Transform& t = o->transform();
        if (flatDistance2(t.position(), centre) > r * r) {
            world().destroy(*o);
            cars_.erase(cars_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Drive towards the next waypoint; the lane is a loop.
        float left = step;
        // One frame may pass several waypoints: with step 5 and the goal 2 away, the car lands on
        // it and spends the other 3 towards the next. The guard ends the loop after one round,
        // even when waypoints coincide and use up no distance.
        for (size_t guard = 0; guard < lane->childCount() && left > 0.f; ++guard) {
            // The lane may have lost waypoints since the number was stored.
            c.next %= lane->childCount();
            const Vec3 goal = lane->child(c.next)->transform().position();
            const Vec3 to = goal - t.position();
            const float dist = glm::length(to);
            if (dist > left) {
                t.setPosition(t.position() + to / dist * left);
                left = 0.f;
            } else {
                t.setPosition(goal);
                left -= dist;
                c.next = (c.next + 1) % lane->childCount();
            }
            const Vec3 ahead = lane->child(c.next)->transform().position();
            // Aims at the car's own height so that it doesn't pitch, and skips a waypoint
            // practically underfoot, which gives no direction.
            if (flatDistance2(ahead, t.position()) > 1e-6f) t.lookAt({ahead.x, t.position().y, ahead.z});
        }
        ++i;
    }

    spawnTimer_ -= dt;
    if (spawnTimer_ > 0.f) return;
    // The wait restarts even if no car gets placed, so a failed try is repeated only after
    // spawnInterval.
    spawnTimer_ = spawnInterval > 0.f ? spawnInterval : 0.f;
    if (maxVehicles > 0 && cars_.size() < static_cast<size_t>(maxVehicles)) trySpawn(centre);
}

void TrafficSystem::trySpawn(const Vec3& centre) {
    if (vehicles.empty()) return;
    const float r = radius > 0.f ? radius : 0.f;
    const float near = minSpawnDistance > 0.f ? minSpawnDistance : 0.f;
    const float room = spacing > 0.f ? spacing : 0.f;
    // Free waypoints inside the ring between minSpawnDistance and radius.
    struct Spot {
        size_t lane, index;
    };
    std::vector<Spot> spots;
    for (size_t l = 0; l < lanes.size(); ++l) {
        const GameObject* lane = lanes[l].get();
        if (!lane) continue;
        for (size_t i = 0; i < lane->childCount(); ++i) {
            const Vec3 p = lane->child(i)->transform().position();
            const float d2 = flatDistance2(p, centre);
            if (d2 > r * r || d2 < near * near) continue;
            bool free = true;
            for (const Car& c : cars_)
                if (GameObject* o = c.object.get(); o && flatDistance2(o->transform().position(), p) < room * room) {
                    free = false;
                    break;
                }
            if (free) spots.push_back({l, i});
        }
    }
    if (spots.empty()) return;
    rng_ = rng_ * 1664525u + 1013904223u;  // a fixed sequence: runs are repeatable
    // Low bits of such a generator repeat in short cycles, so they are shifted out before the
    // modulo.
    const Spot s = spots[(rng_ >> 8) % spots.size()];
    // Skip templates that are gone; take the others in turn.
    for (size_t tries = 0; tries < vehicles.size(); ++tries) {
        GameObject* tpl = vehicles[nextTemplate_ % vehicles.size()].root.get();
        nextTemplate_ = (nextTemplate_ + 1) % vehicles.size();
        if (!tpl) continue;
        const GameObject& lane = *lanes[s.lane];
        const Vec3 p = lane.child(s.index)->transform().position();
        GameObject& o = world().instantiate(*tpl, p, kIdentity);
        // The car starts on waypoint s.index and heads for the one after; in a lane of 4, index 3
        // leads to 0.
        const size_t next = (s.index + 1) % lane.childCount();
        const Vec3 ahead = lane.child(next)->transform().position();
        if (flatDistance2(ahead, p) > 1e-6f) o.transform().lookAt({ahead.x, p.y, ahead.z});
        cars_.push_back({&o, s.lane, next});
        return;
    }
}

void TrafficSystem::describe(Describe<TrafficSystem>& d) {
    d.field("anchor", &TrafficSystem::anchor)
        .field("vehicles", &TrafficSystem::vehicles)
        .field("lanes", &TrafficSystem::lanes)
        .field("radius", &TrafficSystem::radius)
        .field("maxVehicles", &TrafficSystem::maxVehicles)
        .field("speed", &TrafficSystem::speed)
        .field("minSpawnDistance", &TrafficSystem::minSpawnDistance)
        .field("spacing", &TrafficSystem::spacing)
        .field("spawnInterval", &TrafficSystem::spawnInterval);
}

}  // namespace rc
