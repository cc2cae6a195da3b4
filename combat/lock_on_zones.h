// The lock-on zones around the hero: an indicator shown while an enemy stays in
// the zone, and two guns shown or hidden by level. One implementation; the
// gameplay zone shows the indicator in level mode 1 and decides the guns by mode
// first, the grave-mode zone shows it in the odd grave levels only.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class LockOnZone : public Component {
    RC_COMPONENT(LockOnZone, Component)
    Ref<GameObject> focusOnTarget;
    Ref<GameObject> gun1;
    Ref<GameObject> gun2;

    void awake() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

protected:
    /// The gameplay scene's rules (else the grave-mode scene's).
    virtual bool gameplayRules() const = 0;

private:
    void showGuns(bool on);
};

class LockOnTargetOnOff : public LockOnZone {
    RC_COMPONENT(LockOnTargetOnOff, LockOnZone)
    static void describe(Describe<LockOnTargetOnOff>& d) {
        d.field("focusOnTarget", &LockOnZone::focusOnTarget).field("gun1", &LockOnZone::gun1).field("gun2", &LockOnZone::gun2);
    }

protected:
    bool gameplayRules() const override { return true; }
};

class GraveLockOnTarget : public LockOnZone {
    RC_COMPONENT(GraveLockOnTarget, LockOnZone)
    static void describe(Describe<GraveLockOnTarget>& d) {
        d.field("focusOnTarget", &LockOnZone::focusOnTarget).field("gun1", &LockOnZone::gun1).field("gun2", &LockOnZone::gun2);
    }

protected:
    bool gameplayRules() const override { return false; }
};

/// Levels 41, 43, ..., 59 (odd) and 42, 44, ..., 60 (even): the grave-mode levels.
bool oddGraveLevel(int32_t level);
bool evenGraveLevel(int32_t level);

}  // namespace rc
