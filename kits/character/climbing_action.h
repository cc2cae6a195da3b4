// The climbing action of the hero: climbing starts on touching a collider tagged
// "FreeClimb" (or through ClimbBegin) and ends at the top of the wall, when the
// wall is gone, or through ClimbEnd. The game adds its own steps to the start of
// each: hooks run first, then the kit's own work.
#pragma once

#include <functional>

#include "engine/core/reflection.h"
#include "engine/core/signal.h"

namespace rc {

class ClimbingAction : public Component {
    RC_COMPONENT(ClimbingAction, Component)
    bool isClimbing = false;
    /// Climbing speed up and along the wall, units per second.
    float climbSpeed = 2.f;
    /// How far one climb jump carries the hero up the wall.
    float climbJumpHeight = 2.f;
    /// Height above the wall's top where the hero is set down at the end.
    float topClearance = 1.f;
    /// The wall being climbed (null when not climbing).
    Ref<GameObject> wall;

    // Fields of the game's climbing controls (see controlsExtension).
    Ref<GameObject> MobileControlsOff;
    Ref<GameObject> pausebtn;
    Ref<GameObject> JumpClimb;
    Ref<GameObject> Firebtn;
    /// The game's switching of the on-screen controls, run first at the start of
    /// every climb-begin (true) and climb-end (false) (empty: none).
    static inline std::function<void(ClimbingAction&, bool begins)> controlsExtension;

    /// The game's steps run at the start of a climb-begin / climb-end.
    Signal<> onClimbBeginHooks;
    Signal<> onClimbEndHooks;

    /// Starts a climb on `wall` (null: the wall stays unknown and the climb ends
    /// only through ClimbEnd). Nothing when already climbing.
    void beginOn(GameObject* wall);
    void ClimbBegin() { beginOn(nullptr); }
    /// Ends the climb; nothing when not climbing.
    void ClimbEnd();
    /// A jump up the wall while climbing; nothing otherwise.
    void ClimbJump();

    void onCollisionEnter(const Collision& c) override;
    void onTriggerEnter(Collider& other) override;
    void fixedUpdate() override;
    static void describe(Describe<ClimbingAction>& d);

private:
    void touched(GameObject& o);
    bool hadGravity_ = true;
    bool onWall_ = false;  // begun on a wall (which may be gone since)
};

/// The highest world height of `o`'s box, sphere and capsule colliders (its own,
/// not its children's); false when it has none.
bool colliderTop(const GameObject& o, float& top);

}  // namespace rc
