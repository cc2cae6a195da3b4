// A wheelchair place: a zone whose prompt seats the robot in the wheelchair (an
// interstitial, its own sound, camera, canvases, minimap target, health) and a
// back-to-robot button that gets him up, the parked wheelchair left where it stood.
#pragma once

#include <cstdint>
#include <vector>

#include "forms/form.h"

namespace rc {

class AudioSource;

class WheelChairEnv : public Form {
    RC_COMPONENT(WheelChairEnv, Form)
    static inline int32_t vehiclewheelchairNumber = 0;
    static constexpr int32_t kSeated = 3;

    // ---- scene settings, in declaration order ----
    Ref<GameObject> Car_Button_ON;
    std::vector<Ref<GameObject>> PLayers;
    Ref<GameObject> Player;  // chosen on creation
    Ref<GameObject> Car;
    std::vector<Ref<GameObject>> RobotProfiles;
    Ref<GameObject> Robot_btn;  // chosen on creation
    Ref<GameObject> Robot_Camera;
    Ref<GameObject> CityCar;
    Ref<GameObject> Player_Canvas;
    Ref<GameObject> Car_Canvas;
    Ref<GameObject> Firebtn;
    Ref<GameObject> Car_Camera;
    Ref<GameObject> MiniMap;
    Ref<GameObject> Playerfirebtn;
    Ref<GameObject> HealthContainer;
    Ref<GameObject> SpeedBoosters;
    std::vector<Ref<GameObject>> SitonWheelChair;
    Ref<GameObject> Sitonchair;  // chosen on creation
    Ref<AudioSource> FunSound;

    static constexpr float kGetOutAlongZ = 3.5f;
    static constexpr float kChairAwayAlongX = 60.f;

    WheelChairEnv() : Form(vehiclewheelchairNumber, kSeated) {}
    void awake() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void Robot_to_Car();
    void Car_to_Robot();
    void SkipWheelChair();
    static void describe(Describe<WheelChairEnv>& d);
};

}  // namespace rc
