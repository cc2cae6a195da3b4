// The steered-force movers of projectiles: on every tick the projectile takes the
// rotation of an aiming point on its shooter (found by tag) and is pushed along
// that point's forward direction. One implementation; each class names its
// reference field and tag, and ticks either per physics step or per frame (the
// frame-ticked ones push harder at higher frame rates, as they always have).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/reflection.h"

namespace rc {

class SteeredMover : public Component {
    RC_COMPONENT(SteeredMover, Component)
    /// The aiming point, found by tag on first need (and again once it is gone).
    Ref<GameObject> reference;
    int32_t move_speed = 80;

    /// One push: rotation from the reference, force along its forward direction.
    void tick();

protected:
    virtual std::string_view referenceTag() const = 0;
};

/// Ticks once per physics step.
class PhysicsStepMover : public SteeredMover {
    RC_COMPONENT(PhysicsStepMover, SteeredMover)
    void fixedUpdate() override { tick(); }
};

/// Ticks once per rendered frame.
class FrameMover : public SteeredMover {
    RC_COMPONENT(FrameMover, SteeredMover)
    void update() override { tick(); }
};

#define RC_STEERED_MOVER(Class, Base, Field, Tag)                                      \
    class Class : public Base {                                                        \
        RC_COMPONENT(Class, Base)                                                      \
        static void describe(Describe<Class>& d) {                                     \
            d.field(Field, &SteeredMover::reference).field("move_speed", &SteeredMover::move_speed); \
        }                                                                              \
                                                                                       \
    protected:                                                                         \
        std::string_view referenceTag() const override { return Tag; }                 \
    };

RC_STEERED_MOVER(CarGoli_Move, PhysicsStepMover, "CarGoliLocation", "CarGoliLocation")
RC_STEERED_MOVER(Direction_Car_Goli, PhysicsStepMover, "CarGoliLocation", "LocationGoliCar")
RC_STEERED_MOVER(Direction_Bike_Goli, PhysicsStepMover, "BikeGoliLocation", "LocationGoliBike")
RC_STEERED_MOVER(Direction_Fly_Goli, PhysicsStepMover, "FlyGoliLocation", "LocationGoliFly")
RC_STEERED_MOVER(ArmPowerMove, PhysicsStepMover, "paticle_location", "ArmPower")
RC_STEERED_MOVER(ShoulderBall_Move, PhysicsStepMover, "SoulderBulletLocation", "ShoulderBulletLocation")
RC_STEERED_MOVER(Vehicle_Bullet_Move, FrameMover, "vehicle_location", "CarfireInappDirection")
RC_STEERED_MOVER(Tank_Move_Ball_Car, FrameMover, "tank_location", "tank_direction_car")

#undef RC_STEERED_MOVER

/// Frame-ticked; its tag is a setting of each template.
class IAP_Bulltet_Move : public FrameMover {
    RC_COMPONENT(IAP_Bulltet_Move, FrameMover)
    std::string Direction_Tag;
    static void describe(Describe<IAP_Bulltet_Move>& d);

protected:
    std::string_view referenceTag() const override { return Direction_Tag; }
};

}  // namespace rc
