// Puts one enemy from its template where it stands, as soon as it is created.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class Enemy_Spawn_Script : public Component {
    RC_COMPONENT(Enemy_Spawn_Script, Component)
    TemplateRef Enemy;
    void awake() override;
    static void describe(Describe<Enemy_Spawn_Script>& d) { d.field("Enemy", &Enemy_Spawn_Script::Enemy); }
};

}  // namespace rc
