// What every form of the hero shares: a class-wide form number that is nonzero
// while the form is in use (it tells the rest of the game which form that is),
// and the steps of swapping the robot for the form and back.
#pragma once

#include <cstdint>
#include <vector>

#include "common/display.h"
#include "engine/core/reflection.h"

namespace rc {

class Form : public Component {
    RC_COMPONENT(Form, Component)
    /// Where a robot who is not in play waits, out of everything's reach.
    static inline const Vec3 kParking{0.f, 0.f, 700.f};

    bool inUse() const { return *number_ == inUseNumber_; }
    int32_t inUseNumber() const { return inUseNumber_; }

protected:
    /// `number` is the class's own form number; it holds `inUseNumber` while in use.
    Form(int32_t& number, int32_t inUseNumber) : number_(&number), inUseNumber_(inUseNumber) {}
    void setInUse(bool on) { *number_ = on ? inUseNumber_ : 0; }

    /// The entry of `list` at the character index ("CurrentItemInPlay", read anew);
    /// empty when the list is shorter.
    Ref<GameObject> byCharacter(const std::vector<Ref<GameObject>>& list) const;
    /// Switches the background music (the audio source tagged "sound") on or off.
    /// A level played without the menu's music has none, which is no reason to stop.
    void setBackgroundSound(bool on) const;
    /// Asks the interstitial component on "AdsManager" for an interstitial.
    void askForInterstitial() const;
    /// The level mode chosen on the level-selection screen is 2.
    static bool levelModeIs2();

private:
    int32_t* number_;
    int32_t inUseNumber_;
};

/// Gives `to` the current health of `from` truncated to a whole number, through the
/// character kit's set-health. False when either carries no character controller.
bool passHealth(const GameObject& from, GameObject& to);
/// Makes the minimap on `miniMap` follow `target`. False when there is none.
bool followOnMap(const Ref<GameObject>& miniMap, GameObject& target);

/// The last steps of getting into the city car or the wheelchair, the same for
/// both: the map follows the vehicle, it takes the robot's health, the robot's
/// camera and controls go and the vehicle's come; the level's health and speed
/// pickups hide. Stops at the first missing part.
template <class Vehicle>
void handOverToVehicle(Vehicle& v) {
    if (!followOnMap(v.MiniMap, *v.Car)) return;
    if (!passHealth(*v.Player, *v.Car)) return;
    if (!setShown(v.Robot_Camera, false)) return;
    setJoystickImages(v.world(), false);
    for (auto* o : {&v.Player_Canvas, &v.Playerfirebtn})
        if (!setShown(*o, false)) return;
    for (auto* o : {&v.Car_Canvas, &v.Robot_btn, &v.Firebtn})
        if (!setShown(*o, true)) return;
    if (setShown(v.HealthContainer, false)) setShown(v.SpeedBoosters, false);
}

}  // namespace rc
