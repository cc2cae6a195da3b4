#include "kits/character/third_person_controller.h"

#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "kits/character/climbing_action.h"
#include "kits/character/swimming_action.h"

namespace rc {

namespace {

// A bad maximum (negative, NaN) must not make the clamp range inverted.
float usableMax(float m) { return m > 0.f ? m : 0.f; }

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void ThirdPersonController::awake() {
    const float top = usableMax(maxHealth);
    if (!(currentHealth >= 0.f)) currentHealth = 0.f;  // also catches NaN
    if (currentHealth > top) currentHealth = top;
    isDead = currentHealth <= 0.f;
}

void ThirdPersonController::setHealth(int32_t v) {
    const float top = usableMax(maxHealth);
    float h = static_cast<float>(v);
    if (h < 0.f) h = 0.f;
    if (h > top) h = top;
    currentHealth = h;
    if (h > 0.f) {
        isDead = false;
        return;
    }
    if (isDead) return;
    isDead = true;
    input_ = Vec2{0.f};
    lift_ = 0.f;
    jumpQueued_ = false;
    if (Rigidbody* body = getComponent<Rigidbody>(); driving_ && body && !body->isKinematic)
        body->setVelocity({0.f, body->velocity().y, 0.f});  // a dead character stops where it is
    driving_ = false;
    if (deathCount < INT32_MAX) ++deathCount;
    onDeath.emit();
}

int32_t ThirdPersonController::wholeHealth() const {
    // Truncating a float outside the int range is undefined: hold it at the ends.
    constexpr float kLimit = 2147483648.f;  // 2^31
    const float h = currentHealth;
    if (std::isnan(h)) return 0;
    if (h >= kLimit) return std::numeric_limits<int32_t>::max();
    if (h < -kLimit) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(h);
}

void ThirdPersonController::setMoveInput(Vec2 input) {
    if (!finite(input)) input = Vec2{0.f};
    const float len = glm::length(input);
    input_ = len > 1.f ? input / len : input;
}

void ThirdPersonController::setLiftInput(float lift) {
    lift_ = std::isfinite(lift) ? std::clamp(lift, -1.f, 1.f) : 0.f;
}

void ThirdPersonController::Jump() {
    if (!isDead) jumpQueued_ = true;
}

float ThirdPersonController::currentSpeed() const {
    if (auto* swim = getComponent<SwimmingAction>(); swim && swim->isSwimming) return swim->swimSpeed;
    return runSpeed;
}

void ThirdPersonController::readPlayerInput() {
    // The player's joystick and keys steer the "Player" form in use; while nobody
    // steers, input given in code stays as it was.
    if (!gameObject().compareTag("Player")) return;
    const Input& in = Input::of(world());
    if (in.steering()) {
        setMoveInput(in.moveAxis());
        steered_ = true;
    } else if (steered_) {
        input_ = Vec2{0.f};
        steered_ = false;
    }
}

void ThirdPersonController::fixedUpdate() {
    readPlayerInput();
    const bool jump = jumpQueued_;
    jumpQueued_ = false;
    if (isDead || !freeMovement) return;
    if (auto* climb = getComponent<ClimbingAction>(); climb && climb->isClimbing) return;  // it moves us

    // Input is relative to the camera rig's heading, flattened onto the ground.
    Vec3 fwd{0, 0, 1}, right{1, 0, 0};
    if (GameObject* rig = cameraRig.get()) {
        Vec3 f = rig->transform().forward();
        f.y = 0;
        if (glm::length(f) > 1e-4f) {
            fwd = glm::normalize(f);
            right = Vec3{fwd.z, 0, -fwd.x};
        }
    }
    // The body is touched only while driven, and on the step after to stop it: a
    // car or bike carrying this controller for its health is left to its own kit.
    const bool driven = input_ != Vec2{0.f} || (flying && lift_ != 0.f);
    if (driven || driving_) {
        const float dt = static_cast<float>(Time::kFixedStep);
        moveStep(fwd * input_.y + right * input_.x, currentSpeed(), dt);
        if (flying) {
            const float up = lift_ * (std::isfinite(liftSpeed) ? liftSpeed : 0.f);
            Rigidbody* body = getComponent<Rigidbody>();
            if (body && body->isActiveAndEnabled() && !body->isKinematic) {
                Vec3 v = body->velocity();
                v.y = up;
                body->setVelocity(v);
            } else {
                transform().translate({0.f, up * dt, 0.f});
            }
        }
    }
    driving_ = driven;

    if (jump) {
        Rigidbody* body = getComponent<Rigidbody>();
        // On the ground when not moving up or down: no double jump from a fall.
        if (body && !body->isKinematic && std::fabs(body->velocity().y) < 0.1f) {
            Vec3 v = body->velocity();
            v.y = jumpSpeed;
            body->setVelocity(v);
        }
    }
}

void ThirdPersonController::moveStep(Vec3 dir, float speed, float dt) {
    if (!std::isfinite(speed)) speed = 0.f;
    const float len = glm::length(dir);
    if (len > 1.f) dir /= len;
    Transform& t = transform();
    if (len > 1e-4f && std::isfinite(turnSpeed)) {
        // Turn towards the way we move, at most turnSpeed degrees this step.
        const float want = glm::degrees(std::atan2(dir.x, dir.z));
        const float have = t.eulerAngles().y;
        float delta = std::remainder(want - have, 360.f);
        const float maxTurn = std::fabs(turnSpeed) * dt;
        if (delta > maxTurn) delta = maxTurn;
        if (delta < -maxTurn) delta = -maxTurn;
        t.setRotation(quatFromEuler({0.f, have + delta, 0.f}));
    }
    const Vec3 v = dir * speed;
    Rigidbody* body = getComponent<Rigidbody>();
    if (body && body->isActiveAndEnabled() && !body->isKinematic) {
        body->setVelocity({v.x, body->velocity().y, v.z});  // gravity keeps the vertical
    } else {
        t.translate(v * dt);
    }
}

void ThirdPersonController::describe(Describe<ThirdPersonController>& d) {
    d.field("maxHealth", &ThirdPersonController::maxHealth)
        .field("currentHealth", &ThirdPersonController::currentHealth)
        .field("isDead", &ThirdPersonController::isDead)
        .field("deathCount", &ThirdPersonController::deathCount)
        .field("freeMovement", &ThirdPersonController::freeMovement)
        .field("runSpeed", &ThirdPersonController::runSpeed)
        .field("jumpSpeed", &ThirdPersonController::jumpSpeed)
        .field("turnSpeed", &ThirdPersonController::turnSpeed)
        .field("cameraRig", &ThirdPersonController::cameraRig)
        .field("flying", &ThirdPersonController::flying)
        .field("liftSpeed", &ThirdPersonController::liftSpeed)
        .op("setHealth", &ThirdPersonController::setHealth)
        .op("Jump", &ThirdPersonController::Jump)
        .op("Lift", &ThirdPersonController::Lift)
        .op("Stop", &ThirdPersonController::Stop);
}

}  // namespace rc
