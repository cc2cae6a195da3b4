// The persistent key/value store: typed reads with a default, typed writes,
// and an explicit flush. See SqliteStore for the file-backed one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace rc {

/// A stored value: exactly one of int (32-bit), float or string.
using StoreValue = std::variant<int32_t, float, std::string>;

/// Hash for string maps that look up by std::string_view without a copy.
struct StoreKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using StoreMap = std::unordered_map<std::string, StoreValue, StoreKeyHash, std::equal_to<>>;

/// The type of a stored value, in the order of StoreValue's alternatives.
enum class StoreType { Int, Float, String };

/// Key/value store of ints, floats and strings under string keys.
///
/// Keys are arbitrary byte strings (empty, quotes, NUL bytes, UTF-8...). A key
/// holds one value of one type: writing another type replaces it, and reading
/// it as another type returns the caller's default. Nothing here throws.
class Store {
public:
    virtual ~Store() = default;

    int32_t getInt(std::string_view key, int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.f) const;
    std::string getString(std::string_view key, std::string_view def = "") const;

    void setInt(std::string_view key, int32_t value) { put(key, StoreValue(value)); }
    void setFloat(std::string_view key, float value) { put(key, StoreValue(value)); }
    void setString(std::string_view key, std::string_view value) { put(key, StoreValue(std::string(value))); }

    /// True when the key holds a value of any type.
    bool hasKey(std::string_view key) const { return find(key) != nullptr; }
    /// The type the key holds; nothing when it holds no value.
    std::optional<StoreType> typeOf(std::string_view key) const;

    /// Makes every write so far durable. Writes are already committed one by
    /// one; flush also retries writes that failed and syncs to disk.
    virtual void flush() = 0;

    /// True when values outlive the process (false for a MemoryStore).
    virtual bool persistent() const = 0;

    /// Every key with its value, sorted by key (for the developer overlay).
    std::vector<std::pair<std::string, StoreValue>> entries() const;

protected:
    /// The values held, for entries(); none by default.
    virtual const StoreMap* values() const { return nullptr; }
    /// The value under `key`, or nullptr.
    virtual const StoreValue* find(std::string_view key) const = 0;
    /// Stores `value` under `key`, replacing any value of any type.
    virtual void put(std::string_view key, StoreValue value) = 0;
};

/// A store that lives in memory only: for tests and for runs without a save
/// folder.
class MemoryStore : public Store {
public:
    void flush() override {}
    bool persistent() const override { return false; }

protected:
    const StoreMap* values() const override { return &values_; }
    const StoreValue* find(std::string_view key) const override;
    void put(std::string_view key, StoreValue value) override;

private:
    StoreMap values_;
};

}  // namespace rc
