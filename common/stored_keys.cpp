/*
 * Passes the typed keys' reads and writes on to Store, and stops the build if the bike camera's
 * own spelling of the character key drifts from the table.
 */
#include "common/stored_keys.h"

#include "engine/store/store.h"
#include "kits/bike/bike.h"

namespace rc {

// The bike camera (a kit, below the game) follows the character in play.
static_assert(BikeCamera::kCharacterKey == keys::CurrentItemInPlay.name);

int32_t IntKey::read(const Store& s, int32_t otherDefault) const { return s.getInt(name, otherDefault); }
void IntKey::write(Store& s, int32_t value) const { s.setInt(name, value); }
bool IntKey::stored(const Store& s) const { return s.hasKey(name); }

std::string StringKey::read(const Store& s) const { return s.getString(name, fallback); }
void StringKey::write(Store& s, std::string_view value) const { s.setString(name, value); }

// Takes the finished key, already joined by name(): suffix 12 of LevelStars arrives here as
// "Stars12".
int32_t IntKeyFamily::readName(const Store& s, const std::string& key) const { return s.getInt(key, fallback); }
void IntKeyFamily::writeName(Store& s, const std::string& key, int32_t value) const { s.setInt(key, value); }

}  // namespace rc
