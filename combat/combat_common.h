// What the combat components share: the stored character and level, playing a
// named state on whatever animation player an object carries, and making
// timed copies of templates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class World;

/// The character in play ("CurrentItemInPlay"), read anew at every call.
int32_t characterIndex(World& w);
/// The level in play ("CurrentLevel").
int32_t currentLevelNumber(World& w);

/// Plays `state` on the object's Animator, else on its Animation clip player.
/// False when the object is missing or carries neither.
bool playState(GameObject* o, const std::string& state);

/// The template of entry i, or null when out of range or unset.
GameObject* templateAt(const std::vector<TemplateRef>& list, int32_t i);

/// A copy of `tpl` at that pose, removed after `lifetime` game seconds when it is
/// positive. Null when the template is missing.
GameObject* spawn(World& w, GameObject* tpl, const Vec3& at, const Quat& rotation, double lifetime = 0);
inline GameObject* spawn(World& w, const TemplateRef& tpl, const Vec3& at, const Quat& rotation,
                         double lifetime = 0) {
    return spawn(w, tpl.root.get(), at, rotation, lifetime);
}

/// Adds 1 to the kill counters of both play scenes.
void countKillBoth();
/// Adds 1 to the gameplay scene's kill counter only.
void countKillGameplay();

}  // namespace rc
