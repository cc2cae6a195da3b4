// The simulated ad network's settings from any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/world.h"
#include "kits/ads/ad_sdk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One world for every input: making one is most of the cost, and a settings
    // read touches nothing else in it.
    static rc::World world;
    rc::AdSdk::of(world).configure(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
