// The character controller: on the hero, on every vehicle and ride he can be in,
// and (as EnemyAIController) on kit-driven enemies. It holds the character's
// health and moves the character from an input vector in fixed steps.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/reflection.h"
#include "engine/core/signal.h"

namespace rc {

class ThirdPersonController : public Component {
    RC_COMPONENT(ThirdPersonController, Component)

    // ---- health ----
    float maxHealth = 100.f;
    /// Read at any time; change it only through setHealth. A scene value above
    /// maxHealth is cut to it on creation.
    float currentHealth = 100.f;
    /// True while health is 0; set and cleared only by setHealth (and on creation).
    bool isDead = false;

    /// Health becomes v clamped to 0..maxHealth (it replaces, it does not add).
    /// The step from alive to 0 marks the character dead and raises onDeath;
    /// setting 0 again while dead raises nothing, so a death is heard once.
    /// A value above 0 clears the dead state.
    void setHealth(int32_t v);
    /// currentHealth truncated toward zero: the value every damage and heal
    /// starts from (`c.setHealth(c.wholeHealth() - 3)`).
    int32_t wholeHealth() const;
    /// Raised once each time the character dies.
    Signal<> onDeath;
    /// Deaths raised so far (what a tester reads to see the event came once).
    int32_t deathCount = 0;

    // ---- free movement ----
    /// Off: the controller only keeps health and never moves the object.
    bool freeMovement = true;
    /// Running speed in units per second.
    float runSpeed = 4.f;
    /// Upward speed given by a jump.
    float jumpSpeed = 6.f;
    /// Degrees per second the character turns towards where it moves.
    float turnSpeed = 720.f;
    /// When set, input is read relative to this object's heading (the camera rig).
    Ref<GameObject> cameraRig;
    /// A flying ride: the lift input moves it up and down (give its body no gravity).
    bool flying = false;
    float liftSpeed = 4.f;

    /// x: right, y: forward; longer than 1 is cut to 1, non-finite input counts as none.
    void setMoveInput(Vec2 input);
    Vec2 moveInput() const { return input_; }
    /// Up (1) and down (-1) for a flying ride; cut to that range, non-finite counts as 0.
    void setLiftInput(float lift);
    float liftInput() const { return lift_; }
    void Lift(int32_t dir) { setLiftInput(static_cast<float>(dir)); }
    /// Upward push when on the ground and alive; otherwise nothing.
    void Jump();
    /// Drops the movement input.
    void Stop() {
        input_ = Vec2{0.f};
        lift_ = 0.f;
    }

    void awake() override;
    void fixedUpdate() override;
    static void describe(Describe<ThirdPersonController>& d);

protected:
    /// One fixed step of movement along the world direction `dir` (length <= 1)
    /// at `speed`, turning towards it.
    void moveStep(Vec3 dir, float speed, float dt);
    /// Speed of free movement now (the swimming action may lower it).
    float currentSpeed() const;

private:
    void readPlayerInput();

    Vec2 input_{0.f};
    float lift_ = 0.f;
    bool jumpQueued_ = false;
    bool driving_ = false;  // input moved the object on the last step
    bool steered_ = false;  // the player's axis gave the input on the last step
};

}  // namespace rc
