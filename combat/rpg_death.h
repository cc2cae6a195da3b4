// The game's part of an action-RPG enemy's death: the death body, effect and
// coins, and the kill on both counters, once per enemy.
#pragma once

namespace rc {

class CharacterStatus;

/// Runs after the kit's own death steps (installed as the kit's death extension).
void rpgEnemyDeath(CharacterStatus& status);

/// Hooks the game's additions into the character kits (the action-RPG death, the
/// climbing controls). Called once when the game's classes are registered.
void installCombatKitExtensions();

}  // namespace rc
