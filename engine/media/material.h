// A material: a colour and a texture name, shared by the renderers that use it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace rc {

class Material {
public:
    std::string name;     ///< the file it came from, or a name given in code
    Color color;          ///< tint
    std::string texture;  ///< texture file under content/, empty for none
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace rc
