/*
 * Holds the steps the combat components repeat: reading the stored character, playing a state,
 * copying templates and counting kills. A typical shot takes characterIndex, picks an entry with
 * templateAt and hands it to spawn. Null is passed along that path, so a missing template ends in
 * a null result instead of a dereference.
 */
#include "combat/combat_common.h"

#include "common/bounded.h"
#include "common/by_name.h"
#include "common/saturating.h"
#include "common/stored_keys.h"
#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "flow/new_game_controller.h"

namespace rc {

int32_t characterIndex(World& w) { return keys::CurrentItemInPlay.read(w.store()); }

int32_t currentLevelNumber(World& w) { return keys::CurrentLevel.read(w.store()); }

bool playState(GameObject* o, const std::string& state) {
    if (!o) return false;
    if (auto* a = o->getComponent<Animator>()) {
        a->Play(state);
        return true;
    }
    if (auto* a = o->getComponent<Animation>()) {
        a->Play(state);
        return true;
    }
    return false;
}

// The pointer is to the template itself, not to a copy, so callers pass it to spawn rather than
// change it.
GameObject* templateAt(const std::vector<TemplateRef>& list, int32_t i) {
    const TemplateRef* t = entryAt(list, i);
    return t ? t->root.get() : nullptr;
}

GameObject* spawn(World& w, GameObject* tpl, const Vec3& at, const Quat& rotation, double lifetime) {
    if (!tpl) return nullptr;
    GameObject& made = w.instantiate(*tpl, at, rotation);
    if (lifetime > 0) w.destroy(made, lifetime);
    return &made;
}

void countKillBoth() {
    countKillGameplay();
    // The grave-mode scene counts on its own counter; both hear every kill.
    addToGlobalInt("GraveController", "Kill", 1);
}

// The saturating sum stops at the integer limit instead of overflowing.
void countKillGameplay() { NewGameController::Kill = saturatingAdd(NewGameController::Kill, 1); }

}  // namespace rc
