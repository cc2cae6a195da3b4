// The game's stored keys: every key the game reads or writes, with its type and
// the value a read gives while it is missing. Read and write through these,
// never through a spelled-out key, so a key is named (and typed) once.
//
//   keys::Score.read(store)              coins, 0 on a fresh install
//   keys::Score.write(store, coins)
//   keys::LevelOpen.write(store, 5, 1)   "Level5"
//
// A reader whose rule differs from the usual default says so at the call:
// keys::CurrentLevel.read(store, 1).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rc {

class Store;

/// An int under a fixed key.
struct IntKey {
    std::string_view name;
    int32_t fallback;

    int32_t read(const Store& s) const { return read(s, fallback); }
    int32_t read(const Store& s, int32_t otherDefault) const;
    void write(Store& s, int32_t value) const;
    /// True when the key holds a value (of any type).
    bool stored(const Store& s) const;
};

/// A string under a fixed key.
struct StringKey {
    std::string_view name;
    std::string_view fallback;

    std::string read(const Store& s) const;
    void write(Store& s, std::string_view value) const;
};

/// Ints under keys made of a prefix and a suffix: one per level, one per item.
struct IntKeyFamily {
    std::string_view prefix;
    int32_t fallback;

    std::string name(std::string_view suffix) const { return std::string(prefix) + std::string(suffix); }
    std::string name(int32_t n) const { return name(std::to_string(n)); }
    template <class Suffix>
    int32_t read(const Store& s, const Suffix& suffix) const {
        return readName(s, name(suffix));
    }
    template <class Suffix>
    void write(Store& s, const Suffix& suffix, int32_t value) const {
        writeName(s, name(suffix), value);
    }

private:
    int32_t readName(const Store& s, const std::string& key) const;
    void writeName(Store& s, const std::string& key, int32_t value) const;
};

namespace keys {

// ---- progress ----
/// The player's coins.
inline constexpr IntKey Score{"Score", 0};
/// The level being played (1..80); missing until one is chosen.
inline constexpr IntKey CurrentLevel{"CurrentLevel", 0};
/// "Level<N>": 1 once level N is open.
inline constexpr IntKeyFamily LevelOpen{"Level", 0};
/// "Stars<N>": stars won in level N (0..3).
inline constexpr IntKeyFamily LevelStars{"Stars", 0};
/// The mode whose levels the selection shows (1..4).
inline constexpr IntKey LevelSelection{"LevelSelection", 0};
/// The mode the level selection opens at next (0: the mode list).
inline constexpr IntKey LevelKelvo{"LevelKelvo", 0};
/// 1 once the loading tutorial has been played.
inline constexpr IntKey Tutorial{"Tutorial", 0};

// ---- characters and shop ----
/// The character (robot) in play, an index into the per-character lists.
inline constexpr IntKey CurrentItemInPlay{"CurrentItemInPlay", 0};
/// The car in play, an index into the gameplay scene's cars.
inline constexpr IntKey CurrentCarInPlay{"CurrentCarInPlay", 0};
/// "item<model name>": 1 once that shop item is owned.
inline constexpr IntKeyFamily ItemOwned{"item", 0};
/// How far the shop's hand hints have got (0..6).
inline constexpr IntKey HandImage{"HandImage", 0};

// ---- profile ----
/// 1 once the player has entered a name.
inline constexpr IntKey Name{"Name", 0};
/// The player's name.
inline constexpr StringKey Textname{"Textname", ""};
/// The profile picture chosen, an index into the pictures.
inline constexpr IntKey CurrentProfile{"CurrentProfile", 0};

// ---- menus and rewards ----
/// 1 once the player has been sent to rate the game.
inline constexpr IntKey Rated{"rated", 0};
/// Running total of the prizes claimed in the daily-reward calendar.
inline constexpr IntKey MyRewardKey{"MY_REWARD_KEY", 0};

// Kits sit below the game and cannot see this table: the daily-rewards kit keeps
// its own two keys, and where a kit names a game key stored_keys.cpp checks at
// compile time that it matches. The rewarded video's key is a scene setting.

}  // namespace keys
}  // namespace rc
