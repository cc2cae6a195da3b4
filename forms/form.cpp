/*
 * Supplies the steps that forms share when the robot and a ride change places: choosing the
 * character's entry, switching music, asking for an ad, passing health and turning the minimap.
 * passHealth and followOnMap return false for a missing component so that callers can stop, while
 * a missing music source is passed over.
 */
#include "forms/form.h"

#include "common/by_name.h"
#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/media/audio_source.h"
#include "engine/store/store.h"
#include "kits/character/third_person_controller.h"
#include "kits/minimap/minimap.h"

namespace rc {

Ref<GameObject> Form::byCharacter(const std::vector<Ref<GameObject>>& list) const {
    const int32_t i = keys::CurrentItemInPlay.read(world().store());
    // In a list of three, index 2 is the last valid one; 3 or -1 gives an empty reference.
    if (i < 0 || static_cast<size_t>(i) >= list.size()) return {};
    return list[static_cast<size_t>(i)];
}

void Form::setBackgroundSound(bool on) const {
    GameObject* music = world().findWithTag("sound");
    if (AudioSource* a = music ? music->getComponent<AudioSource>() : nullptr) a->setEnabled(on);
}

// ads/ stands beside forms/, so the ad component is reached by its object's name.
void Form::askForInterstitial() const { callOnNamed(world(), "AdsManager", "InterstitialAds", "ShowInterstitial"); }

bool Form::levelModeIs2() { return globalInt("LevelManager", "levelMode") == 2; }

bool passHealth(const GameObject& from, GameObject& to) {
    const ThirdPersonController* a = from.getComponent<ThirdPersonController>();
    ThirdPersonController* b = to.getComponent<ThirdPersonController>();
    // Both controllers are checked before anything is written. Health of 57.8 arrives as 57.
    if (!a || !b) return false;
    b->setHealth(a->wholeHealth());
    return true;
}

bool followOnMap(const Ref<GameObject>& miniMap, GameObject& target) {
    MiniMap* m = miniMap ? miniMap->getComponent<MiniMap>() : nullptr;
    if (!m) return false;
    m->setTarget(&target);
    return true;
}

}  // namespace rc
