// Feed pictures from any bytes: told apart by content, sized, decoded or refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    rc::decodePicture(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", why);
    return 0;
}
