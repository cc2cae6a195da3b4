// Checked handles: a reference to an engine object that turns null once the
// object has been freed, instead of dangling.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/contract.h"

namespace rc {

class Object;

/// Slot table behind every handle. A slot's generation grows each time it is
/// reused, so a handle to a freed object no longer matches.
class HandleTable {
public:
    struct Id {
        uint32_t index = 0;
        uint32_t generation = 0;  // 0 never names a live object
        friend bool operator==(const Id&, const Id&) = default;
    };
    static Id acquire(Object* obj);
    static void release(Id id);
    static Object* lookup(Id id) {
        auto& s = slots();
        RC_CONTRACT(id.generation == 0 || id.index < s.size(), "a handle names a slot that was never made");
        if (id.generation == 0 || id.index >= s.size()) return nullptr;
        const Slot& slot = s[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeList();
};

/// Base of everything a handle can name (objects and components).
class Object {
public:
    Object() : id_(HandleTable::acquire(this)) {}
    virtual ~Object() { HandleTable::release(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    HandleTable::Id handleId() const { return id_; }

private:
    HandleTable::Id id_;
};

/// A checked reference to a T. Null when empty or when the object has been freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// A handle may be taken from a const pointer: it names the object, and what the
    /// holder may do with it is the holder's business.
    Ref(const T* p) : id_(p ? static_cast<const Object*>(p)->handleId() : HandleTable::Id{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(HandleTable::lookup(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    HandleTable::Id id_;
};

}  // namespace rc
