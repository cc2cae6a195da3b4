// Traffic vehicles that count as targets in the levels listed on them: every
// second gun bullet since the last count adds a kill per matching list entry.
// The bus, the red car and the taxi are one implementation.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class TrafficTarget : public Component {
    RC_COMPONENT(TrafficTarget, Component)

protected:
    int32_t firehitCount = 0;

public:
    std::vector<int32_t> car_destroy_levls;

    void onTriggerEnter(Collider& other) override;
};

#define RC_TRAFFIC_TARGET(Class)                                                          \
    class Class : public TrafficTarget {                                                  \
        RC_COMPONENT(Class, TrafficTarget)                                                \
        static void describe(Describe<Class>& d) {                                        \
            d.field("firehitCount", &Class::firehitCount)                                 \
                .field("car_destroy_levls", &Class::car_destroy_levls);                  \
        }                                                                                 \
    };

RC_TRAFFIC_TARGET(Car_BusITSBusDestroy)
RC_TRAFFIC_TARGET(Car_RedishITSCarDestroy)
RC_TRAFFIC_TARGET(Car_TaxiITSCarDestroy)

#undef RC_TRAFFIC_TARGET

}  // namespace rc
