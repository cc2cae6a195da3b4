/*
 * Turns the hero's touch into the next stage of the level: the enemies appear, the suitcase goes,
 * and the poison is removed along with its map marker.
 */
#include "pickups/suitcaseget.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "common/display.h"
#include "kits/minimap/minimap.h"

namespace rc {

void Suitcaseget::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    setShown(Enemies, true);
    setShown(suitcasebag, false);
    // The map drops a marker whose target is empty.
    if (auto* marker = PoisonIcon ? PoisonIcon->getComponent<MiniMapMarker>() : nullptr) marker->target = nullptr;
    // Checked first because destroy takes a reference, and an empty one must not be dereferenced.
    if (poison) world().destroy(*poison);
}

void Suitcaseget::describe(Describe<Suitcaseget>& d) {
    d.field("poison", &Suitcaseget::poison)
        .field("suitcasebag", &Suitcaseget::suitcasebag)
        .field("Enemies", &Suitcaseget::Enemies)
        .field("PoisonIcon", &Suitcaseget::PoisonIcon);
}

}  // namespace rc
