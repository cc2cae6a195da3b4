// Pictures from downloaded bytes: PNG or JPEG, told by their first bytes (never
// by a name), sized before anything is decoded, decoded to RGBA.
#pragma once

#include <string>
#include <string_view>

#include "engine/media/sprite.h"

namespace rc {

/// Widest and tallest picture accepted, in pixels.
inline constexpr int kMaxPictureSide = 4096;

/// The picture in `bytes`, or nullptr with `why` set when the bytes are not a PNG or
/// JPEG, claim a side above kMaxPictureSide, or do not decode. `name` names it.
SpriteRef decodePicture(std::string_view bytes, const std::string& name, std::string& why);

/// An empty picture (0 x 0) standing in for one that could not be had, so lists of
/// pictures stay aligned with their lists of addresses.
SpriteRef placeholderPicture(const std::string& name);
bool isPlaceholder(const SpriteRef& picture);

}  // namespace rc
