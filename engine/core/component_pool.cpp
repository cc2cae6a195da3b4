#include "engine/core/component_pool.h"

#include <algorithm>
#include <new>

namespace rc {

namespace {
// Slabs stop doubling here: big enough to walk in order, small enough that a class
// with a few components does not hold much.
constexpr size_t kMaximumSlabBytes = 64 * 1024;
}  // namespace

ComponentPool::ComponentPool(size_t size, size_t align)
    : size_(size), align_(std::max(align, alignof(void*))), stride_((size + align_ - 1) / align_ * align_) {}

void ComponentPool::grow() {
    const size_t bytes = stride_ * slabPlaces_;
    char* slab = static_cast<char*>(::operator new(bytes, std::align_val_t(align_)));
    slabs_.push_back(slab);
    // Handed out from the front: the first place made is the first one taken.
    for (size_t i = slabPlaces_; i-- > 0;) free_.push_back(slab + i * stride_);
    made_ += slabPlaces_;
    free_.reserve(made_);  // so that a release never has to grow it
    if (stride_ * slabPlaces_ * 2 <= kMaximumSlabBytes) slabPlaces_ *= 2;
}

void* ComponentPool::allocate(size_t size) {
    if (!kComponentPools || size != size_) return ::operator new(size);
    if (free_.empty()) grow();
    void* p = free_.back();
    free_.pop_back();
    return p;
}

void ComponentPool::release(void* p, size_t size) noexcept {
    if (!p) return;
    if (!kComponentPools || size != size_) {
        ::operator delete(p);
        return;
    }
    free_.push_back(p);
}

}  // namespace rc
