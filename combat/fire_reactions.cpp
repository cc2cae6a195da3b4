/*
 * Swaps an intact object for a wreck on a qualifying hit. onTriggerEnter looks up the hit's tag in
 * the table that kind() returns, then spawns the wreck and the explosion, schedules the wreck's
 * removal, hides the parent and may drop coins. The steps run in that order and a failed one ends
 * the chain. dumyforCar is the shared state: it blocks a second wreck and tells DestroyThings what
 * to remove.
 */
#include "combat/fire_reactions.h"

#include "combat/combat_common.h"
#include "common/display.h"
#include "engine/core/world.h"
#include "engine/media/particle_system.h"
#include "engine/physics/physics.h"

namespace rc {

void FireReaction::start() { parent_1 = gameObject().parent(); }

void FireReaction::onTriggerEnter(Collider& other) {
    const Blast* blast = nullptr;
    // Walks all three entries without stopping, so a tag listed twice would take its last entry;
    // null tags mark unused slots.
    for (const Blast& b : kind().blasts)
        if (b.tag && other.gameObject().compareTag(b.tag)) blast = &b;
    // One wreck: the first qualifying hit hides this object with the intact one.
    if (!blast || dumyforCar) return;
    World& w = world();
    const Transform& t = transform();
    // No lifetime is given to spawn, because DestroyThings removes the wreck through this
    // reference.
    dumyforCar = spawn(w, spawnCar, t.position(), t.rotation());
    if (!dumyforCar) return;
    // The height is added along the world's y axis, whatever way this object is turned.
    GameObject* fx = spawn(w, blast->boom ? boomparticle : blastparticle, t.position() + Vec3{0, blast->height, 0},
                           blast->ownRotation ? t.rotation() : kIdentity, blast->effectLife);
    if (!fx) return;
    if (blast->startEffect)
        if (auto* p = fx->getComponent<ParticleSystem>()) p->Play();
    // Called by name, so each describe below must register "DestroyThings". It is scheduled before
    // the parent is hidden, so a failure there still leaves the wreck with a removal time.
    invoke("DestroyThings", blast->wreckLife);
    if (!setShown(parent_1, false)) return;
    if (kind().dropsCoins) spawn(w, coins, t.position() + Vec3{0, 1.f, 0}, quatFromEuler({0, 180, 0}), 20.0);
}

void FireReaction::DestroyThings() {
    if (dumyforCar) world().destroy(*dumyforCar);
}

// ---- the family ----

const FireReaction::Kind Fire_Reaction::kKind{{{"Power", false, 0.f, true, true, 2.0, 5.0}}, false};
// Values follow Blast's field order: a "Rocket" here puts boomparticle 1.8 above the object in its
// own rotation, does not start it, and removes effect and wreck after 2 seconds. The closing true
// drops coins.
const FireReaction::Kind Fire_Reaction_Coins::kKind{{{"E_Plane", true, 1.8f, true, false, 2.0, 2.0},
                                                     {"Rocket", true, 1.8f, true, false, 2.0, 2.0},
                                                     {"SpecialPower", true, 1.8f, true, false, 2.0, 2.0}},
                                                    true};
// The two tags differ: "E_Plane" uses blastparticle at the object's height for 2 seconds, "Rocket"
// uses boomparticle 4.5 above it, unrotated, for 3.5. Both wrecks last 5 seconds.
const FireReaction::Kind Fire_Reaction_Kelvo::kKind{{{"E_Plane", false, 0.f, true, true, 2.0, 5.0},
                                                     {"Rocket", true, 4.5f, false, true, 3.5, 5.0}},
                                                    true};

// dumyforCar is protected in the base, so its member pointer has to be named through the derived
// class; the public fields can use FireReaction. No boom or coin field is offered, as this kind
// uses neither.
void Fire_Reaction::describe(Describe<Fire_Reaction>& d) {
    d.field("spawnCar", &FireReaction::spawnCar)
        .field("blastparticle", &FireReaction::blastparticle)
        .field("dumyforCar", &Fire_Reaction::dumyforCar)
        .field("parent_1", &FireReaction::parent_1)
        .op("DestroyThings", &FireReaction::DestroyThings);
}

// blastparticle is not offered because all three entries choose boomparticle.
void Fire_Reaction_Coins::describe(Describe<Fire_Reaction_Coins>& d) {
    d.field("spawnCar", &FireReaction::spawnCar)
        .field("boomparticle", &FireReaction::boomparticle)
        .field("dumyforCar", &Fire_Reaction_Coins::dumyforCar)
        .field("coins", &FireReaction::coins)
        .field("parent_1", &FireReaction::parent_1)
        .op("DestroyThings", &FireReaction::DestroyThings);
}

// Both explosion fields are offered, since each of its two tags uses a different one.
void Fire_Reaction_Kelvo::describe(Describe<Fire_Reaction_Kelvo>& d) {
    d.field("spawnCar", &FireReaction::spawnCar)
        .field("blastparticle", &FireReaction::blastparticle)
        .field("boomparticle", &FireReaction::boomparticle)
        .field("dumyforCar", &Fire_Reaction_Kelvo::dumyforCar)
        .field("parent_1", &FireReaction::parent_1)
        .field("coins", &FireReaction::coins)
        .op("DestroyThings", &FireReaction::DestroyThings);
}

}  // namespace rc
