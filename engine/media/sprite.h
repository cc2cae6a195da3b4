// A picture made in code, for example decoded from a download, that an image can show.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace rc {

struct Sprite {
    std::string name;             ///< where it came from (a file or an address), for logs
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;  ///< RGBA, 8 bits each, rows top to bottom
    Vec2 pivot{0.5f, 0.5f};       ///< 0..1 of the picture; (0, 0) is the bottom-left corner
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace rc
