// The offline-tolerant icon loader of the level selection: when the network is
// reachable (now, or 2 s later), it reads a fixed document, downloads every
// icon and, 3 s after the last, puts the first on the "CPButton" image once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/media/sprite.h"

namespace rc {

/// JsonOffline's own record of the document.
struct parseJSON1 {
    std::string title;
    std::vector<std::string> icon;
    std::vector<std::string> link;
    std::vector<SpriteRef> images;
};

template <>
struct FieldTraits<parseJSON1> {
    // Read by scripts as one JSON text {title, icon, link, images}; never set.
    static constexpr FieldKind kind = FieldKind::String;
    static const TypeInfo* refType() { return nullptr; }
    static Value toValue(const parseJSON1& m);
    static bool fromValue(const Value& v, parseJSON1& out, std::string& err);
};

class JsonOffline : public Component {
    RC_COMPONENT(JsonOffline, Component)
    /// The fixed document location (a setting apart from the feed endpoint).
    std::string OfflineUrl;
    int32_t count = 0;
    int32_t countlocal = 0;
    bool DataLoaded = false;
    parseJSON1 parsejson;

    void start() override;
    void CrossPromotionClick();
    static void describe(Describe<JsonOffline>& d);

private:
    Routine startWhenReachable();
    Routine load();
};

}  // namespace rc
