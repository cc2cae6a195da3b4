/*
 * Keeps one climb state: a touch or a direct call starts it through beginOn, fixedUpdate then
 * drives the hero each step, and the exits found there go through ClimbEnd. The body's gravity is
 * switched off at the start and given back at the end, so a climb has to finish through ClimbEnd
 * and not by clearing isClimbing. colliderTop supplies the height used both to refuse a climb and
 * to finish one.
 */
#include "kits/character/climbing_action.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "kits/character/third_person_controller.h"

namespace rc {

bool colliderTop(const GameObject& o, float& top) {
    bool any = false;
    auto take = [&](float y) {
        // The first height is taken as it is, so a wall wholly below y = 0 still gives its own
        // top.
        top = any ? std::max(top, y) : y;
        any = true;
    };
    const Transform& t = o.transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    const float maxScale = std::max({scale.x, scale.y, scale.z});
    for (Collider* c : o.getComponents<Collider>()) {
        if (!c->enabled()) continue;
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            const Vec3 h = box->size * 0.5f;
            // The three bits of i pick the signs of a corner: i = 5 gives +x, -y, +z. The corners
            // are compared after the transform because on a turned box any of them may be the
            // highest.
            for (int i = 0; i < 8; ++i) {
                const Vec3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
                take(t.transformPoint(box->center + corner).y);
            }
        } else if (auto* ball = dynamic_cast<SphereCollider*>(c)) {
            take(t.transformPoint(ball->center).y + ball->radius * maxScale);
        } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
            // The capsule lies within a ball of half its length around its centre.
            take(t.transformPoint(cap->center).y + std::max(cap->height * 0.5f, cap->radius) * maxScale);
        }
    }
    return any;
}

void ClimbingAction::beginOn(GameObject* on) {
    if (isClimbing) return;
    if (auto* ctl = getComponent<ThirdPersonController>(); ctl && ctl->isDead) return;
    if (controlsExtension) controlsExtension(*this, true);
    onClimbBeginHooks.emit();
    if (isClimbing) return;  // a hook began a climb itself
    isClimbing = true;
    wall = on;
    // Kept apart from wall, which reads null both for a destroyed wall and for a climb begun
    // without one.
    onWall_ = on != nullptr;
    if (Rigidbody* body = getComponent<Rigidbody>()) {
        // Read only after the second isClimbing check: a repeated pass would save the gravity
        // already switched off, and ClimbEnd would leave the body weightless.
        hadGravity_ = body->useGravity;
        body->useGravity = false;
        body->setVelocity(Vec3{0.f});
    }
}

void ClimbingAction::ClimbEnd() {
    if (!isClimbing) return;
    if (controlsExtension) controlsExtension(*this, false);
    onClimbEndHooks.emit();
    if (!isClimbing) return;  // a hook ended it already
    isClimbing = false;
    wall = nullptr;
    if (Rigidbody* body = getComponent<Rigidbody>()) {
        body->useGravity = hadGravity_;
        body->setVelocity(Vec3{0.f});
    }
}

void ClimbingAction::ClimbJump() {
    // Moves the position and not the velocity, which fixedUpdate sets afresh on a dynamic body.
    if (isClimbing && std::isfinite(climbJumpHeight)) transform().translate({0.f, climbJumpHeight, 0.f});
}

void ClimbingAction::touched(GameObject& o) {
    if (!o.compareTag("FreeClimb")) return;
    // Landing on the roof is no reason to climb it.
    float top = 0.f;
    // With no enabled collider of a known shape there is no top to compare, and the climb begins.
    if (colliderTop(o, top) && transform().position().y >= top) return;
    beginOn(&o);
}

void ClimbingAction::onCollisionEnter(const Collision& c) { touched(c.gameObject()); }
void ClimbingAction::onTriggerEnter(Collider& other) { touched(other.gameObject()); }

void ClimbingAction::fixedUpdate() {
    if (!isClimbing) return;
    auto* ctl = getComponent<ThirdPersonController>();
    if (ctl && ctl->isDead) {
        ClimbEnd();
        return;
    }
    // Up and down the wall with the forward input, sideways with the side input.
    const Vec2 in = ctl ? ctl->moveInput() : Vec2{0.f};
    Transform& t = transform();
    const float speed = std::isfinite(climbSpeed) ? climbSpeed : 0.f;
    // With climbSpeed 2, input (0.6, 0.8) gives 1.2 along the hero's right and 1.6 up.
    const Vec3 v = (Vec3{0, 1, 0} * in.y + t.right() * in.x) * speed;
    Rigidbody* body = getComponent<Rigidbody>();
    if (body && body->isActiveAndEnabled() && !body->isKinematic)
        body->setVelocity(v);
    else
        t.translate(v * static_cast<float>(Time::kFixedStep));

    if (!onWall_) return;  // a climb begun by hand has no wall to leave
    GameObject* w = wall.get();
    if (!w || !w->activeInHierarchy()) {
        ClimbEnd();
        return;
    }
    float top = 0.f;
    if (colliderTop(*w, top) && t.position().y >= top) {
        // Over the edge: set the hero down on top, a step onto the roof.
        Vec3 p = t.position() + t.forward() * 0.5f;
        // With top 5 and topClearance 1 the hero is placed at height 6, where touched no longer
        // takes contact with this wall for a climb.
        p.y = top + topClearance;
        t.setPosition(p);
        ClimbEnd();
    }
}

void ClimbingAction::describe(Describe<ClimbingAction>& d) {
    d.field("isClimbing", &ClimbingAction::isClimbing)
        .field("climbSpeed", &ClimbingAction::climbSpeed)
        .field("climbJumpHeight", &ClimbingAction::climbJumpHeight)
        .field("topClearance", &ClimbingAction::topClearance)
        .field("wall", &ClimbingAction::wall)
        .field("MobileControlsOff", &ClimbingAction::MobileControlsOff)
        .field("pausebtn", &ClimbingAction::pausebtn)
        .field("JumpClimb", &ClimbingAction::JumpClimb)
        .field("Firebtn", &ClimbingAction::Firebtn)
        .op("ClimbBegin", &ClimbingAction::ClimbBegin)
        .op("ClimbEnd", &ClimbingAction::ClimbEnd)
        .op("ClimbJump", &ClimbingAction::ClimbJump);
}

}  // namespace rc
