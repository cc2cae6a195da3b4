/*
 * Drives a car from a stored throttle and steering input. Each fixed step works out a signed
 * forward speed, turns the heading with a bicycle model, then hands the velocity to the rigidbody
 * or, without a simulated one, moves the transform directly. The control panel shows the control
 * set whose index matches the scheme shared by all cars.
 */
#include "kits/car/car_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace rc {

namespace {

// Non-finite input becomes 0, since clamp would let NaN through.
float unit(float v) { return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f; }
float nonNegative(float v) { return v > 0.f ? v : 0.f; }  // NaN counts as 0

// Moves `v` towards `to` by at most `step`.
float approach(float v, float to, float step) { return v < to ? std::min(v + step, to) : std::max(v - step, to); }

}  // namespace

void CarController::SetMobileController(int32_t index) {
    // Any other index is ignored and the previous scheme stays.
    if (index >= 0 && index <= 3) mobileController = index;
}

void CarController::setInput(float throttle, float steer) {
    // Inputs persist across steps until the next call, so releasing the pedal means sending 0.
    throttle_ = unit(throttle);
    steer_ = unit(steer);
}

void CarController::fixedUpdate() {
    const float dt = static_cast<float>(Time::kFixedStep);
    const float th = canControl ? throttle_ : 0.f;
    const float st = canControl ? steer_ : 0.f;
    Transform& t = transform();
    Rigidbody* body = getComponent<Rigidbody>();
    const bool simulated = body && body->isActiveAndEnabled() && !body->isKinematic;
    // Start from what the body really does, so a crash takes the speed away.
    if (simulated) speed_ = glm::dot(body->velocity(), t.forward());
    if (!std::isfinite(speed_)) speed_ = 0.f;

    const float top = nonNegative(maxSpeed);
    // Throttle against the motion brakes first, and approach() stops exactly at 0, so the
    // direction changes no earlier than the next step. Reverse is limited to a third of the top
    // speed: 30 forwards gives 10 backwards.
    if (th > 0.f) {
        speed_ = speed_ < 0.f ? approach(speed_, 0.f, nonNegative(brakeDeceleration) * th * dt)
                              : approach(speed_, top, nonNegative(acceleration) * th * dt);
    } else if (th < 0.f) {
        speed_ = speed_ > 0.f ? approach(speed_, 0.f, nonNegative(brakeDeceleration) * -th * dt)
                              : approach(speed_, -top / 3.f, nonNegative(acceleration) * -th * dt);
    } else {
        speed_ = approach(speed_, 0.f, nonNegative(rollingDeceleration) * dt);
    }

    // Bicycle model: the heading turns at speed / wheelBase * tan(wheel angle).
    const float angle = glm::radians(std::clamp(st * maxSteerAngle, -80.f, 80.f));
    // Avoids dividing by zero; NaN also fails the comparison and yields 0.1.
    const float base = wheelBase > 0.1f ? wheelBase : 0.1f;
    // At speed 10, base 2.5 and 30 degrees, the rate is 4 * 0.577, about 2.3 rad/s. A standing car
    // does not turn, and reversing flips the sign. The 80 degree limit keeps tan() away from its
    // pole at 90.
    const float yawRate = std::isfinite(angle) ? speed_ / base * std::tan(angle) : 0.f;
    const Vec3 e = t.eulerAngles();
    t.setRotation(quatFromEuler({e.x, e.y + glm::degrees(yawRate * dt), e.z}));

    // Read after the rotation, so the motion follows the new heading.
    const Vec3 v = t.forward() * speed_;
    if (simulated) {
        // The vertical part stays with the physics, so falling still works. Spin is cleared
        // because the heading is set directly above.
        body->setVelocity({v.x, body->velocity().y, v.z});
        body->setAngularVelocity(Vec3{0.f});
    } else {
        t.translate(v * dt);
    }
}

void CarController::describe(Describe<CarController>& d) {
    d.field("canControl", &CarController::canControl)
        .field("maxSpeed", &CarController::maxSpeed)
        .field("maxSteerAngle", &CarController::maxSteerAngle)
        .field("acceleration", &CarController::acceleration)
        .field("brakeDeceleration", &CarController::brakeDeceleration)
        .field("rollingDeceleration", &CarController::rollingDeceleration)
        .field("wheelBase", &CarController::wheelBase)
        .op("Accelerate", &CarController::Accelerate)
        .op("Reverse", &CarController::Reverse)
        .op("SteerLeft", &CarController::SteerLeft)
        .op("SteerRight", &CarController::SteerRight)
        .global("mobileController", &CarController::mobileController);
}

void CarControlPanel::refresh() {
    const int32_t scheme = CarController::mobileController;
    for (size_t i = 0; i < controlSets.size(); ++i)
        if (GameObject* o = controlSets[i].get()) {
            // A scheme without a matching entry switches every set off.
            const bool want = static_cast<int32_t>(i) == scheme;
            if (o->activeSelf() != want) o->setActive(want);
        }
}

void CarControlPanel::describe(Describe<CarControlPanel>& d) { d.field("controlSets", &CarControlPanel::controlSets); }

}  // namespace rc
