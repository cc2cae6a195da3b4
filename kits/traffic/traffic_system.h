// The traffic kit: city vehicles spawned from templates on lanes (closed loops of
// waypoints, the children of each lane object in order) within a radius of an
// anchor object, driven along their lane, and removed once beyond the radius.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class TrafficSystem : public Component {
    RC_COMPONENT(TrafficSystem, Component)
    /// The object traffic lives around (this object when null).
    Ref<GameObject> anchor;
    std::vector<TemplateRef> vehicles;
    std::vector<Ref<GameObject>> lanes;
    float radius = 120.f;
    int32_t maxVehicles = 12;
    float speed = 8.f;
    /// Vehicles appear no nearer than this to the anchor (out of the player's face).
    float minSpawnDistance = 20.f;
    /// Free room a waypoint needs around it to take a new vehicle.
    float spacing = 8.f;
    /// Seconds between two spawns.
    float spawnInterval = 0.25f;

    /// Vehicles alive now, spawned by this system.
    size_t vehicleCount() const { return cars_.size(); }
    std::vector<GameObject*> spawned() const;

    void update() override;
    static void describe(Describe<TrafficSystem>& d);

private:
    struct Car {
        Ref<GameObject> object;
        size_t lane = 0;
        size_t next = 0;  // index of the waypoint it drives to
    };
    void trySpawn(const Vec3& centre);
    std::vector<Car> cars_;
    float spawnTimer_ = 0.f;
    uint32_t rng_ = 0x9e3779b9u;
    size_t nextTemplate_ = 0;
};

}  // namespace rc
