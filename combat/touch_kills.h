// Objects that kill an enemy ("Enemy") on touch, by level mode: a character-kit
// enemy's health goes to 0 (its death watcher counts the kill), an action-RPG
// enemy's death runs. Kill_Enemy also kills both kinds in mode 3; enemy_trig
// works in modes 1 and 2 only.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class TouchKill : public Component {
    RC_COMPONENT(TouchKill, Component)
    void onTriggerEnter(Collider& other) override;

protected:
    virtual bool killsInModeThree() const = 0;
};

class Kill_Enemy : public TouchKill {
    RC_COMPONENT(Kill_Enemy, TouchKill)

protected:
    bool killsInModeThree() const override { return true; }
};

class enemy_trig : public TouchKill {
    RC_COMPONENT(enemy_trig, TouchKill)

protected:
    bool killsInModeThree() const override { return false; }
};

}  // namespace rc
