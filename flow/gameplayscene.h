// The tutorial's goal marker: reaching it praises the player, shows the end
// screen and then loads the level.
#pragma once

#include "engine/core/reflection.h"
#include "engine/media/particle_system.h"

namespace rc {

class Gameplayscene : public Component {
    RC_COMPONENT(Gameplayscene, Component)
    Ref<GameObject> canvas;
    Ref<GameObject> GoodJobText;
    Ref<GameObject> SwimTextOff;
    Ref<ParticleSystem> MC;

    void onTriggerEnter(Collider& other) override;
    Routine canvasOn();
    void delay();
    static void describe(Describe<Gameplayscene>& d) {
        d.field("canvas", &Gameplayscene::canvas)
            .field("GoodJobText", &Gameplayscene::GoodJobText)
            .field("SwimTextOff", &Gameplayscene::SwimTextOff)
            .field("MC", &Gameplayscene::MC)
            .op("delay", &Gameplayscene::delay);
    }
};

}  // namespace rc
