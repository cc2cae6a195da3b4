// The ways out of a play scene and the double-coins payout, shared by the
// gameplay and grave-mode controllers. Each stops where a step is missing.
#pragma once

#include <string>

#include "engine/core/handle.h"

namespace rc {

class GameObject;
class World;

/// Hides the big banner, shows an interstitial, time scale 1, "LoadingMainMenu".
void leaveForMainMenu(World& w);
/// Hides the big banner, remembers the rating, opens `link`, "LoadingMainMenu".
void rateAndLeave(World& w, const std::string& link);
/// Hides the big banner and opens the maker's page `link`.
void openMoreGames(World& w, const std::string& link);
/// Hides the double-coins button; the whole balance doubles, not only what the level paid.
void doubleTheBalance(World& w, const Ref<GameObject>& button);

}  // namespace rc
