// A small level built in code for the forms: two heroes (the second one in
// play), the robot's camera, controls canvas with its joystick images and fire
// button, the minimap, the level's health and speed-boost groups, and a form
// object with its canvas and camera.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/level_manager.h"
#include "common/stored_keys.h"
#include "forms/form_numbers.h"
#include "game/game_registry.h"
#include "kits/character/third_person_controller.h"
#include "kits/minimap/minimap.h"
#include "tests/common/probe.h"

namespace rc::test {

class FormsTest : public WorldTest {
protected:
    static constexpr int kCharacters = 2;
    static constexpr int kInPlay = 1;

    FormsTest() {
        registerAllTypes();  // the level mode is read by name
        LevelManager::levelMode = 1;
        keys::CurrentItemInPlay.write(world.store(), kInPlay);
        for (int i = 0; i < kCharacters; ++i) {
            GameObject& h = obj("Hero" + std::to_string(i), i == kInPlay);
            h.setTag("Player");
            h.addComponent<ThirdPersonController>().freeMovement = false;
            heroes.push_back(&h);
        }
        robotCam = &obj("RobotCamera");
        robotUi = &obj("MobileControls");
        for (const char* tag : {"JoyStick1", "JoyStick2"}) {
            GameObject& j = obj(tag, true, robotUi);
            j.setTag(tag);
            joysticks.push_back(&j.addComponent<Image>());
        }
        fireButton = &obj("FireButton", true, robotUi);
        map = &obj("MiniMap");
        map->addComponent<MiniMap>();
        healthGroup = &obj("HealthContainer");
        boosters = &obj("SpeedBoosters");
        form = &obj("Form", false);
        form->setTag("Player");
        form->addComponent<ThirdPersonController>().freeMovement = false;
        formUi = &obj("FormCanvas", false);
        formCam = &obj("FormCam", false);
    }
    ~FormsTest() override {
        LevelManager::levelMode = 0;
    }

    GameObject& obj(const std::string& name, bool active = true, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.setActive(active);
        return o;
    }
    /// One hidden entry per character under `parent`.
    std::vector<Ref<GameObject>> perCharacter(const std::string& name, GameObject* parent = nullptr) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < kCharacters; ++i) out.push_back(&obj(name + std::to_string(i), false, parent));
        return out;
    }
    GameObject& hero() { return *heroes[kInPlay]; }
    static ThirdPersonController& kit(GameObject& o) { return *o.getComponent<ThirdPersonController>(); }
    GameObject* followed() { return map->getComponent<MiniMap>()->target.get(); }
    bool joysticksOn() const { return joysticks[0]->enabled() && joysticks[1]->enabled(); }
    bool joysticksOff() const { return !joysticks[0]->enabled() && !joysticks[1]->enabled(); }
    /// The robot's health as a fraction, set as the kit keeps it.
    void heroHealth(float v) { kit(hero()).currentHealth = v; }

    std::vector<GameObject*> heroes;
    std::vector<Image*> joysticks;
    GameObject *robotCam, *robotUi, *fireButton, *map, *healthGroup, *boosters, *form, *formUi, *formCam;
};

}  // namespace rc::test
