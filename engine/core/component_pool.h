// Storage of components, one pool per class. A class's components lie side by side
// in slabs instead of between the objects, strings and vectors made around them, so
// the per-frame walk over a class's hooks reads memory in order. RC_COMPONENT gives
// each class operator new/delete from its pool.
//
// Freed places are reused by the class's next components; slabs are kept for the
// whole run (a scene that held many of a class will likely hold them again).
// Everything runs on the main thread, so the pools take no lock.
//
// Under AddressSanitizer every component comes from the heap instead: a pool hands
// a freed place straight to the next component, which would hide a use after free
// that the sanitizer's quarantine catches.
#pragma once

#include <cstddef>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define RC_COMPONENT_POOLS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RC_COMPONENT_POOLS 0
#endif
#endif
#ifndef RC_COMPONENT_POOLS
#define RC_COMPONENT_POOLS 1
#endif

namespace rc {

inline constexpr bool kComponentPools = RC_COMPONENT_POOLS;

class ComponentPool {
public:
    ComponentPool(size_t size, size_t align);
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    /// A place for an object of `size` bytes. A size other than the pool's (a
    /// subclass that has no pool of its own) comes from the global heap.
    void* allocate(size_t size);
    void release(void* p, size_t size) noexcept;

    size_t placesMade() const { return made_; }
    size_t placesFree() const { return free_.size(); }

private:
    void grow();

    size_t size_, align_, stride_;
    std::vector<void*> free_;
    std::vector<void*> slabs_;  // held so that the leak checker sees them reachable
    size_t slabPlaces_ = 8;
    size_t made_ = 0;
};

/// The pool of class T, made on first use and never destroyed (components may be
/// freed by static destructors after the pools' own would have run).
template <class T>
ComponentPool& componentPool() {
    static ComponentPool* pool = new ComponentPool(sizeof(T), alignof(T));
    return *pool;
}

}  // namespace rc
