/*
 * Counts a mission's time down, prints it and ends the mission in one of two ways. MissionClock
 * holds the shared parts: start picks the car by its stored number, update lowers timevalue and
 * calls timeOut at zero, and hideFormControls clears the controls of the hero's current form.
 * BombMissionCoinsTimer plays the blast and shows MFPanel, BonusMissionTimer shows MCPanel; both
 * then call hideFormControls.
 */
#include "missions/mission_clock.h"

#include <cmath>
#include <cstdio>

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/media/audio_source.h"
#include "engine/store/store.h"
#include "engine/ui/text.h"
#include "common/bounded.h"
#include "common/display.h"
#include "common/stored_keys.h"
#include "forms/form_numbers.h"

namespace rc {

// Minutes aren't wrapped into hours: 125.7 prints as 02:05 and 6000 as 100:00. Negative, NaN and
// infinite values print as 00:00.
std::string MissionClock::clockText(float seconds) {
    // A clock set beyond a thousand years still prints, not overflows.
    const double t = std::isfinite(seconds) && seconds > 0 ? std::fmin(seconds, 6e10) : 0.0;
    // The cap of 6e10 seconds gives at most 1000000000 minutes, so the text of up to 13 characters
    // fits.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02lld:%02d", static_cast<long long>(std::floor(t / 60)),
                  static_cast<int>(std::floor(std::fmod(t, 60.0))));
    return buf;
}

void MissionClock::start() { Car = objectAt(cars, keys::CurrentCarInPlay.read(world().store())); }

void MissionClock::update() {
    // The update that takes timevalue to zero or below just prints 00:00; timeOut comes with the
    // next one.
    if (timevalue > 0) timevalue -= static_cast<float>(world().time().deltaTime);
    else {
        timevalue = 0;
        timeOut();
    }
    setText(timertext, clockText(timevalue));
}

void MissionClock::hideFormControls(const Ref<GameObject>& hero) {
    World& w = world();
    // The on-foot and car steps follow the car number, which a ride leaves as it was.
    if (onFoot()) {
        setShown(hero, false);
        setShown(PlayerCanvas, false);
        setJoystickImages(w, false);
    }
    if (drivingCar()) {
        setShown(Car, false);
        setShown(w.findWithTag("CarCanvases"), false);
    }
    // These tests stand apart from the two above instead of in an else chain, so a ride's canvas
    // is hidden even when the foot or car step has also run.
    if (ridingRedBat()) setShown(BatRedCanvas, false);
    if (inWheelchair()) setShown(wheelchairCanvas, false);
    if (ridingFlyCar()) setShown(FlyCarCanvas, false);
    if (ridingYellowBat()) setShown(BatYellowCanvas, false);
    if (ridingFlyChair()) setShown(FlyChairCanvas, false);
}

void MissionClock::describe(Describe<MissionClock>& d) {
    using M = MissionClock;
    d.field("timevalue", &M::timevalue)
        .field("timertext", &M::timertext)
        .field("PlayerCanvas", &M::PlayerCanvas)
        .field("Healthshowing", &M::Healthshowing)
        .field("cars", &M::cars)
        .field("Car", &M::Car)
        .field("BatRedCanvas", &M::BatRedCanvas)
        .field("wheelchairCanvas", &M::wheelchairCanvas)
        .field("FlyCarCanvas", &M::FlyCarCanvas)
        .field("BatYellowCanvas", &M::BatYellowCanvas)
        .field("FlyChairCanvas", &M::FlyChairCanvas);
}

// ---- the bomb ----

void BombMissionCoinsTimer::start() {
    // The base start has to be called by hand, as this override replaces it; it fills Car for
    // hideFormControls.
    MissionClock::start();
    Player = objectAt(Players, keys::CurrentItemInPlay.read(world().store()));
}

void BombMissionCoinsTimer::timeOut() {
    if (BlastSound) BlastSound->Play();
    setShown(MFPanel, true);
    // Given the hero, so he disappears too if he is on foot.
    hideFormControls(Player);
    setShown(Timer_Image, false);
    setShown(minimapoff, false);
    setShown(Healthshowing, false);
}

void BombMissionCoinsTimer::describe(Describe<BombMissionCoinsTimer>& d) {
    using B = BombMissionCoinsTimer;
    d.field("MFPanel", &B::MFPanel)
        .field("Timer_Image", &B::Timer_Image)
        .field("minimapoff", &B::minimapoff)
        .field("BlastSound", &B::BlastSound)
        .field("Players", &B::Players)
        .field("Player", &B::Player);
}

// ---- the bonus clock ----

void BonusMissionTimer::timeOut() {
    setShown(MCPanel, true);
    // The hero stays in view: the level is won.
    hideFormControls(nullptr);
    setShown(Healthshowing, false);
    setShown(Mini_Map, false);
}

void BonusMissionTimer::describe(Describe<BonusMissionTimer>& d) {
    d.field("MCPanel", &BonusMissionTimer::MCPanel).field("Mini_Map", &BonusMissionTimer::Mini_Map);
}

}  // namespace rc
