// The bar loading scenes ("LoadingLevelManager", "LoadingMainMenu"): a big banner
// while the bar fills, and the next scene once it is nearly full.
#pragma once

#include <string>

#include "engine/core/reflection.h"
#include "engine/ui/image.h"

namespace rc {

class LoadingHandling : public Component {
    RC_COMPONENT(LoadingHandling, Component)
    std::string next_sceneName;
    /// The loading bar; the scene fills it.
    Ref<Image> loading_img;

    static constexpr float kNearlyFull = 0.95f;

    void start() override;
    void fixedUpdate() override;
    static void describe(Describe<LoadingHandling>& d) {
        d.field("next_sceneName", &LoadingHandling::next_sceneName).field("loading_img", &LoadingHandling::loading_img);
    }
};

/// Fills an image's bar from empty to full over `duration` game seconds.
class LoadingBarFill : public Component {
    RC_COMPONENT(LoadingBarFill, Component)
    Ref<Image> bar;
    float duration = 2.f;

    void start() override;
    void update() override;
    static void describe(Describe<LoadingBarFill>& d) {
        d.field("bar", &LoadingBarFill::bar).field("duration", &LoadingBarFill::duration);
    }

private:
    double elapsed_ = 0;
};

}  // namespace rc
