/*
 * Requests a banner at start, then hides it and loads next_sceneName once the bar reaches 0.95.
 */
#include "flow/loading_handling.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "ads/ad_calls.h"

namespace rc {

void LoadingHandling::start() { requestBigBanner(world()); }

void LoadingHandling::fixedUpdate() {
    if (!loading_img || loading_img->fillAmount < kNearlyFull) return;
    hideBigBanner(world());
    world().scenes().load(next_sceneName);
}

void LoadingBarFill::start() {
    elapsed_ = 0;
    if (bar) bar->fillAmount = 0.f;
}

void LoadingBarFill::update() {
    if (!bar) return;
    elapsed_ += world().time().deltaTime;
    // With the default 2 seconds, 1.9 elapsed gives 0.95; a duration of zero or less fills the bar
    // at once.
    bar->fillAmount = duration > 0 ? static_cast<float>(elapsed_ / duration) : 1.f;
}

}  // namespace rc
