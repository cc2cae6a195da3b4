// Physics of the world (rigid bodies, colliders, contacts).
#pragma once

namespace rc {

class World;

class Physics {
public:
    explicit Physics(World& world) : world_(world) {}
    /// One physics step of `dt` game seconds, then contact dispatch.
    void step(double dt);

private:
    World& world_;
};

}  // namespace rc
