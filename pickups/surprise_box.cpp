/*
 * Plays a timed sequence in three steps, SurpriseBox, DropBox and BoxGone, where a step schedules
 * the following one by name, so those strings must match the ops registered in describe. The
 * button is disabled at the start and enabled again at the end, 7.5 + 9.5 = 17 seconds later.
 * SurpriseBoxvalues is read here to pick the model, while Surprise_things::SurpriseDone is what
 * moves it on.
 */
#include "pickups/surprise_box.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "ads/ad_calls.h"
#include "common/bounded.h"
#include "common/display.h"
#include "common/stored_keys.h"

namespace rc {

void Surprise_Box::setButtonReady(bool ready) {
    if (Button* b = getComponent<Button>()) b->interactable = ready;
}

void Surprise_Box::SurpriseBox() {
    showInterstitial(world());
    setButtonReady(false);
    setShown(CutsceneCamera, true);
    setShown(Env_Camera, false);
    setShown(CutSceneSurpriseBox, true);
    // The shield comes in the first box again: there are five surprises and four models.
    const Ref<GameObject> models[kSurprises] = {SuprizeBox1, SuprizeBox2, SuprizeBox3, SuprizeBox4, SuprizeBox1};
    // A value outside 0 to 4 shows no model, yet the sequence still goes on; value 4 shows
    // SuprizeBox1.
    if (SurpriseBoxvalues >= 0 && SurpriseBoxvalues < kSurprises) setShown(models[SurpriseBoxvalues], true);
    invoke("DropBox", kCutscene);
}

void Surprise_Box::DropBox() {
    Player = objectAt(Players, keys::CurrentItemInPlay.read(world().store()));
    // Hides all four whatever the counter says, so a counter changed during the cut-scene leaves
    // no model showing.
    for (const Ref<GameObject>* m : {&SuprizeBox1, &SuprizeBox2, &SuprizeBox3, &SuprizeBox4}) setShown(*m, false);
    setShown(CutsceneCamera, false);
    setShown(Env_Camera, true);
    setShown(CutSceneSurpriseBox, false);
    if (Player && SurpriseBOxDown) {
        SurpriseBOxDown->transform().setPosition(Player->transform().position() + Vec3{2.2f, 1.0f, 2.2f});
        SurpriseBOxDown->setActive(true);
    }
    // Scheduled even when no box was placed, because BoxGone is what enables the button again.
    invoke("BoxGone", kOnTheFloor);
}

void Surprise_Box::BoxGone() {
    setShown(SurpriseBOxDown, false);
    setButtonReady(true);
}

void Surprise_Box::describe(Describe<Surprise_Box>& d) {
    using S = Surprise_Box;
    d.global("SurpriseBoxvalues", &S::SurpriseBoxvalues);
    d.field("CutsceneCamera", &S::CutsceneCamera)
        .field("Env_Camera", &S::Env_Camera)
        .field("CutSceneSurpriseBox", &S::CutSceneSurpriseBox)
        .field("SuprizeBox1", &S::SuprizeBox1)
        .field("SuprizeBox2", &S::SuprizeBox2)
        .field("SuprizeBox3", &S::SuprizeBox3)
        .field("SuprizeBox4", &S::SuprizeBox4)
        .field("SurpriseBOxDown", &S::SurpriseBOxDown)
        .field("Players", &S::Players)
        .field("Player", &S::Player);
    d.op("SurpriseBox", &S::SurpriseBox).op("DropBox", &S::DropBox).op("BoxGone", &S::BoxGone);
}

}  // namespace rc
