// The minimap kit: the map camera that follows a target from above, and markers
// that show a tracked target on the map. A marker whose target is empty (never
// set, cleared or destroyed) is removed.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class MiniMap : public Component {
    RC_COMPONENT(MiniMap, Component)
    /// The object followed; the game switches it between the hero and his rides.
    Ref<GameObject> target;
    /// Height of the map view above the target.
    float height = 80.f;
    /// Turn the map with the target's heading.
    bool rotateWithTarget = true;

    void setTarget(GameObject* t) { target = t; }
    void lateUpdate() override;
    static void describe(Describe<MiniMap>& d);
};

class MiniMapMarker : public Component {
    RC_COMPONENT(MiniMapMarker, Component)
    /// The object this marker shows; clearing it removes the marker.
    Ref<GameObject> target;
    /// Height of the marker above its target (the map layer).
    float iconHeight = 50.f;

    void lateUpdate() override;
    static void describe(Describe<MiniMapMarker>& d);
};

}  // namespace rc
