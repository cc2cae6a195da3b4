// The car-physics kit: a drivable car on its rigid body (throttle and steering
// input, top speed, steering angle, control flag), the global on-screen control
// scheme shared by every car in play, and a panel that shows the control set of
// the scheme chosen.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

/// The on-screen control scheme of the cars.
enum class MobileController : int32_t { TouchButtons = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

class CarController : public Component {
    RC_COMPONENT(CarController, Component)
    /// Off: input is ignored and the car rolls to a stop.
    bool canControl = true;
    /// Top speed forward, units per second (reverse is a third of it).
    float maxSpeed = 30.f;
    /// Steering angle of the front wheels at full lock, degrees.
    float maxSteerAngle = 35.f;
    float acceleration = 10.f;
    float brakeDeceleration = 20.f;
    /// Slowing per second with no throttle.
    float rollingDeceleration = 3.f;
    /// Distance between the axles; a shorter car turns tighter.
    float wheelBase = 2.6f;

    /// The scheme chosen for every car: a MobileController value.
    static inline int32_t mobileController = 0;
    /// Sets the scheme for 0..3 (buttons, tilt, steering wheel, joystick); any
    /// other index changes nothing.
    static void SetMobileController(int32_t index);

    /// Throttle (-1 reverse/brake .. 1) and steering (-1 left .. 1 right); cut to
    /// that range, non-finite values count as 0.
    void setInput(float throttle, float steer);
    float throttle() const { return throttle_; }
    float steer() const { return steer_; }
    /// Signed speed along the car's heading.
    float speed() const { return speed_; }

    // Button-style input for on-screen controls and scripts.
    void Accelerate(int32_t on) { setInput(on ? 1.f : 0.f, steer_); }
    void Reverse(int32_t on) { setInput(on ? -1.f : 0.f, steer_); }
    void SteerLeft(int32_t on) { setInput(throttle_, on ? -1.f : 0.f); }
    void SteerRight(int32_t on) { setInput(throttle_, on ? 1.f : 0.f); }

    void fixedUpdate() override;
    static void describe(Describe<CarController>& d);

private:
    float throttle_ = 0.f;
    float steer_ = 0.f;
    float speed_ = 0.f;
};

/// Shows, of its control sets (one per scheme, in MobileController order), only
/// the one of the scheme chosen now.
class CarControlPanel : public Component {
    RC_COMPONENT(CarControlPanel, Component)
    std::vector<Ref<GameObject>> controlSets;
    void onEnable() override { refresh(); }
    void update() override { refresh(); }
    void refresh();
    static void describe(Describe<CarControlPanel>& d);
};

}  // namespace rc
