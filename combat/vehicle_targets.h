// Tanks and aircraft: a gun bullet, power or missile blows one up and reveals
// its group of enemies. No kill is counted for the vehicle itself. One
// implementation; the two differ in the order of their fields and of the last
// two steps (both in the same frame).
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class AudioSource;

class VehicleTarget : public Component {
    RC_COMPONENT(VehicleTarget, Component)
    TemplateRef Boom;
    Ref<AudioSource> Awaz;
    Ref<GameObject> Enemies;

    void onTriggerEnter(Collider& other) override;

protected:
    virtual bool revealsFirst() const = 0;

private:
    bool hit_ = false;  // blown up; removed at the end of this frame
};

class TankDestroy : public VehicleTarget {
    RC_COMPONENT(TankDestroy, VehicleTarget)
    static void describe(Describe<TankDestroy>& d);

protected:
    bool revealsFirst() const override { return true; }
};

class AirCraft_Destroy : public VehicleTarget {
    RC_COMPONENT(AirCraft_Destroy, VehicleTarget)
    static void describe(Describe<AirCraft_Destroy>& d);

protected:
    bool revealsFirst() const override { return false; }
};

}  // namespace rc
