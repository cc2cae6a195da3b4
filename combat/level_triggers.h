// Level triggers the hero walks into: the goal (success shown, controls off, the
// game almost stopped) and the stop (a panel, the game stopped).
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class CubeScript : public Component {
    RC_COMPONENT(CubeScript, Component)
    Ref<GameObject> MissionSucces;
    Ref<GameObject> Mobilecntrls;
    Ref<GameObject> Swimcntrls;

    void onTriggerEnter(Collider& other) override;
    static void describe(Describe<CubeScript>& d);
};

class for_Check : public Component {
    RC_COMPONENT(for_Check, Component)
    Ref<GameObject> R_Panel;
    Ref<GameObject> Pausebtn;

    void onTriggerEnter(Collider& other) override;
    static void describe(Describe<for_Check>& d);
};

}  // namespace rc
