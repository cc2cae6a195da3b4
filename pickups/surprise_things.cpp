/*
 * Offers a surprise when an object tagged Player enters the trigger, then either closes the offer
 * or hands the surprise out beside the box. The panel shown by onTriggerEnter is closed by
 * SkipSurprise or by surpriseboxcome, which places the surprise, shows its instructions and
 * schedules SurpriseDone for 2.5 seconds later. The position in the cycle is the class-wide
 * Surprise_Box::SurpriseBoxvalues, which SurpriseDone advances once the instructions are hidden.
 */
#include "pickups/surprise_things.h"

#include "engine/core/world.h"
#include "engine/media/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "common/display.h"
#include "pickups/surprise_box.h"

namespace rc {

Ref<GameObject> Surprise_things::surprise(int32_t v) const {
    // The order must stay the same as in instructions(), since one value indexes both lists; out
    // of range gives null.
    const Ref<GameObject> all[] = {HealthFull, SpeedBooster, CoinGold, SurpriseCar, Shield};
    return v >= 0 && v < Surprise_Box::kSurprises ? all[v] : nullptr;
}

Ref<GameObject> Surprise_things::instructions(int32_t v) const {
    const Ref<GameObject> all[] = {HealthInstPanel, SpeedBoosterInstruction, coingoldinstructions,
                                   SurpriseCarinstructions, ShieldInstructions};
    return v >= 0 && v < Surprise_Box::kSurprises ? all[v] : nullptr;
}

void Surprise_things::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) setShown(SurpriseBoxPanel, true);
}

void Surprise_things::SkipSurprise() { setShown(SurpriseBoxPanel, false); }

void Surprise_things::surpriseboxcome() {
    setShown(SurpriseBoxPanel, false);
    // The box goes away before the timer below is started, so that timer has to run on an inactive
    // object.
    gameObject().setActive(false);
    const int32_t v = Surprise_Box::SurpriseBoxvalues;
    if (Ref<GameObject> s = surprise(v)) {
        s->transform().setPosition(transform().position() + Vec3{2.5f, 0, 0});
        s->setActive(true);
    }
    if (Surprisenikalnykiawaz) Surprisenikalnykiawaz->Play();
    setShown(instructions(v), true);
    invoke("SurpriseDone", kInstructions);
}

void Surprise_things::SurpriseDone() {
    // Read before the counter moves, so the panel hidden is the one surpriseboxcome showed. The
    // step below takes 3 to 4 and 4 back to 0.
    const int32_t v = Surprise_Box::SurpriseBoxvalues;
    setShown(instructions(v), false);
    // A value set out of the cycle from outside starts it again at health.
    Surprise_Box::SurpriseBoxvalues = v >= 0 && v < Surprise_Box::kSurprises - 1 ? v + 1 : 0;
    if (SurpriseButton)
        if (Button* b = SurpriseButton->getComponent<Button>()) b->interactable = true;
}

void Surprise_things::describe(Describe<Surprise_things>& d) {
    using S = Surprise_things;
    d.field("HealthFull", &S::HealthFull)
        .field("SpeedBooster", &S::SpeedBooster)
        .field("CoinGold", &S::CoinGold)
        .field("SurpriseCar", &S::SurpriseCar)
        .field("Shield", &S::Shield)
        .field("HealthInstPanel", &S::HealthInstPanel)
        .field("SpeedBoosterInstruction", &S::SpeedBoosterInstruction)
        .field("coingoldinstructions", &S::coingoldinstructions)
        .field("SurpriseCarinstructions", &S::SurpriseCarinstructions)
        .field("ShieldInstructions", &S::ShieldInstructions)
        .field("Surprisenikalnykiawaz", &S::Surprisenikalnykiawaz)
        .field("SurpriseButton", &S::SurpriseButton)
        .field("SurpriseBoxPanel", &S::SurpriseBoxPanel);
    d.op("surpriseboxcome", &S::surpriseboxcome).op("SkipSurprise", &S::SkipSurprise).op("SurpriseDone", &S::SurpriseDone);
}

}  // namespace rc
