// Destructible objects: a qualifying hit turns the intact object (this object's
// parent) into a wreck with an explosion, and some drop coins. One
// implementation; each member's constants say which tags it takes and which
// explosion, timings and coins each tag brings.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class FireReaction : public Component {
    RC_COMPONENT(FireReaction, Component)
    /// The wreck template, and the explosions.
    TemplateRef spawnCar;
    TemplateRef blastparticle;
    TemplateRef boomparticle;
    TemplateRef coins;
    /// The intact object; taken at start as this object's parent.
    Ref<GameObject> parent_1;

    /// Removes the wreck.
    void DestroyThings();

    void start() override;
    void onTriggerEnter(Collider& other) override;

    /// What one tag does.
    struct Blast {
        const char* tag;
        bool boom;          ///< boomparticle (else blastparticle)
        float height;       ///< explosion above this object
        bool ownRotation;   ///< the explosion takes this object's rotation (else none)
        bool startEffect;   ///< its particle effect is started
        double effectLife;
        double wreckLife;
    };
    struct Kind {
        Blast blasts[3];  ///< unused entries have a null tag
        bool dropsCoins;
    };

protected:
    virtual const Kind& kind() const = 0;
    Ref<GameObject> dumyforCar;  // the wreck made
};

class Fire_Reaction : public FireReaction {
    RC_COMPONENT(Fire_Reaction, FireReaction)
    static const Kind kKind;
    static void describe(Describe<Fire_Reaction>& d);

protected:
    const Kind& kind() const override { return kKind; }
};

class Fire_Reaction_Coins : public FireReaction {
    RC_COMPONENT(Fire_Reaction_Coins, FireReaction)
    static const Kind kKind;
    static void describe(Describe<Fire_Reaction_Coins>& d);

protected:
    const Kind& kind() const override { return kKind; }
};

class Fire_Reaction_Kelvo : public FireReaction {
    RC_COMPONENT(Fire_Reaction_Kelvo, FireReaction)
    static const Kind kKind;
    static void describe(Describe<Fire_Reaction_Kelvo>& d);

protected:
    const Kind& kind() const override { return kKind; }
};

}  // namespace rc
