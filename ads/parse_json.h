// The cross-promotion store: the feed's lists, index-aligned (entry k of every
// list is the same promoted game), filled by CallForData and read by the
// slider, the icon shortcut and the in-house card. Class-wide only: no scene
// places it; it is a component class so that scripts can read its values.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/media/field_kinds.h"
#include "engine/media/sprite.h"

namespace rc {

class parseJSON : public Component {
    RC_COMPONENT(parseJSON, Component)
    static inline std::string title;
    static inline std::vector<std::string> icon;
    static inline std::vector<std::string> link;
    static inline std::vector<std::string> BackImageLink;
    static inline std::vector<std::string> InterStitialLink;
    static inline std::vector<std::string> GameName;
    /// Decoded pictures, appended as their downloads end (a failed one as the placeholder).
    static inline std::vector<SpriteRef> IconImages;
    static inline std::vector<SpriteRef> BackImages;
    static inline std::vector<SpriteRef> InterStitialImage;

    /// Every list empty again (a new document, or a new run in tests).
    static void clearLists();
    static void describe(Describe<parseJSON>& d);
};

}  // namespace rc
