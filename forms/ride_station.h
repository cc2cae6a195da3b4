// Ride stations: a trigger zone where the robot boards a flying ride (red bat,
// yellow bat, flying car, flying chair) and a back-to-robot button that swaps
// back. The four classes are one station with per-class constants: the form
// number, the name of the ride field, and whether a seated robot rides along.
#pragma once

#include <cstdint>
#include <vector>

#include "forms/form.h"

namespace rc {

class Text;

class RideStation : public Form {
    RC_COMPONENT(RideStation, Form)
    // ---- scene settings, in declaration order ----
    Ref<GameObject> Bat_Panel;
    Ref<GameObject> RedBatModel;
    Ref<GameObject> RobotCam;
    Ref<GameObject> RobotUI;
    std::vector<Ref<GameObject>> PLayers;
    Ref<GameObject> Player;  // chosen on creation
    /// The rideable object (`RedBat`, `YellowBat` or `Chair` in the scene).
    Ref<GameObject> ride;
    Ref<GameObject> RedBatUI;
    Ref<GameObject> RedBatCam;
    Ref<GameObject> MiniMap;
    std::vector<Ref<GameObject>> RobotProfiles;
    Ref<GameObject> Robot_btn;  // chosen on creation
    std::vector<Ref<GameObject>> SitonBatRobots;
    Ref<GameObject> SitOnbat;  // chosen on creation
    Ref<Text> BatHeightText;
    Ref<GameObject> HealthContainer;
    Ref<GameObject> SpeedBoosters;
    Ref<GameObject> PlayerGoliBtn;

    /// The ride appears this far above where the robot stood.
    static constexpr float kRideAbove = 2.5f;
    /// No ride climbs above this height.
    static constexpr float kCeiling = 60.f;

    bool seatsRobot() const { return seated_; }

    void awake() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void lateUpdate() override;  // the ceiling

    void RobottoBat();
    void BattoRobot();
    void SkipRideIn();

protected:
    RideStation(int32_t& number, int32_t inUseNumber, bool seated)
        : Form(number, inUseNumber), seated_(seated) {}
    /// Each class lists the same settings, the ride under its own name.
    template <class T>
    static void describeStation(Describe<T>& d, const char* rideField);

private:
    bool seated_;
};

class Flying_Bat_Button : public RideStation {
    RC_COMPONENT(Flying_Bat_Button, RideStation)
    static inline int32_t VehNum = 0;
    static constexpr int32_t kRiding = 2;
    static constexpr bool kSeated = true;
    Flying_Bat_Button() : RideStation(VehNum, kRiding, kSeated) {}
    static void describe(Describe<Flying_Bat_Button>& d);
};

/// The flying car carries no seated robot.
class Flying_Car_Button : public RideStation {
    RC_COMPONENT(Flying_Car_Button, RideStation)
    static inline int32_t VehNum = 0;
    static constexpr int32_t kRiding = 4;
    static constexpr bool kSeated = false;
    Flying_Car_Button() : RideStation(VehNum, kRiding, kSeated) {}
    static void describe(Describe<Flying_Car_Button>& d);
};

class Flying_YelloBat_Button : public RideStation {
    RC_COMPONENT(Flying_YelloBat_Button, RideStation)
    static inline int32_t VehNum = 0;
    static constexpr int32_t kRiding = 5;
    static constexpr bool kSeated = true;
    Flying_YelloBat_Button() : RideStation(VehNum, kRiding, kSeated) {}
    static void describe(Describe<Flying_YelloBat_Button>& d);
};

class Flying_Chair_Button : public RideStation {
    RC_COMPONENT(Flying_Chair_Button, RideStation)
    static inline int32_t VehNum = 0;
    static constexpr int32_t kRiding = 6;
    static constexpr bool kSeated = true;
    Flying_Chair_Button() : RideStation(VehNum, kRiding, kSeated) {}
    static void describe(Describe<Flying_Chair_Button>& d);
};

}  // namespace rc
