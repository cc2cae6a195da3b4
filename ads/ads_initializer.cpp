#include "ads/ads_initializer.h"

#include "engine/core/world.h"
#include "engine/services/log.h"

namespace rc {

void AdsInitializer::start() {
    // The log is the world's and outlives its SDK, so the callback may hold it.
    Log& log = world().log();
    AdSdk::of(world()).initialize([&log](const AdapterStatusMap& adapters) {
        for (const auto& [name, status] : adapters) {
            if (status.state == AdapterState::NotReady) log.info("Adapter: " + name + " not ready.");
            else if (status.state == AdapterState::Ready) log.info("Adapter: " + name + " is initialized.");
        }
    });
}

}  // namespace rc
