// The action-RPG kit's character status on kit-driven enemies: integer health and
// the death operation, which the game extends through deathExtension.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

/// a - b, held at the int32 range instead of overflowing.
int32_t saturatingSub(int32_t a, int32_t b);

class CharacterStatus : public Component {
    RC_COMPONENT(CharacterStatus, Component)
    /// Read and written directly by the game.
    int32_t health = 100;
    /// Operation called by name on this object's components when it dies (empty:
    /// none; a name nothing takes is logged as a warning).
    std::string deathMessage;
    /// The kit's on-screen elements of this character, hidden when a "Player" dies.
    std::vector<Ref<GameObject>> statusUi;
    /// The body left behind; used by the game's extension.
    TemplateRef deathBody;
    // Fields of the game's extension of the death.
    bool enemyDead = false;
    TemplateRef DeathParticle;
    TemplateRef Coins;

    /// health minus `amount`, without overflow.
    void TakeDamage(int32_t amount) { health = saturatingSub(health, amount); }

    /// Sends deathMessage, hides statusUi when tagged "Player", removes the
    /// object (end of frame), then runs deathExtension. Runs once per status: a
    /// second call while the object is going does nothing.
    void Death();
    bool dying() const { return dying_; }

    /// The game's addition to every death, run after the kit's own steps (empty: none).
    static inline std::function<void(CharacterStatus&)> deathExtension;

    static void describe(Describe<CharacterStatus>& d);

private:
    bool dying_ = false;
};

}  // namespace rc
