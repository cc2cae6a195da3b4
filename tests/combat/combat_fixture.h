// A world for the combat components: the kill counters and the level mode reset,
// the game's kit extensions in place, templates made in code, and contacts
// forced through the physics step.
#pragma once

#include <string>

#include "combat/rpg_death.h"
#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "flow/level_manager.h"
#include "flow/new_game_controller.h"
#include "game/game_registry.h"
#include "kits/character/climbing_action.h"
#include "kits/rpg/character_status.h"
#include "tests/common/probe.h"

namespace rc::test {

class CombatTest : public WorldTest {
protected:
    CombatTest() {
        NewGameController::Kill = 0;
        NewGameController::LevelEnemies = 0;
        LevelManager::levelMode = 1;
        registerAllTypes();  // bindings and class-wide values are reached by class name
        installCombatKitExtensions();
    }
    ~CombatTest() override {
        CharacterStatus::deathExtension = nullptr;
        ClimbingAction::controlsExtension = nullptr;
        LevelManager::levelMode = 0;
        NewGameController::Kill = 0;
        NewGameController::LevelEnemies = 0;
    }

    /// A template root (dormant) with that name and tag.
    GameObject& asset(const std::string& name, const std::string& tag = "Untagged") {
        GameObject& a = world.createAsset(name);
        a.setTag(tag);
        return a;
    }
    static TemplateRef ref(GameObject& a) { return TemplateRef{&a}; }

    /// An object with a trigger ball, so contacts can be forced on it.
    GameObject& body(const std::string& name, const std::string& tag = "Untagged", GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.setTag(tag);
        o.addComponent<SphereCollider>().isTrigger = true;
        return o;
    }
    /// Begins a contact between the two objects' colliders and runs it through a step.
    void touch(GameObject& a, GameObject& b) {
        ASSERT_TRUE(world.physics().forceContactBegin(*a.getComponent<Collider>(), *b.getComponent<Collider>()));
        frame(2);
    }
    void part(GameObject& a, GameObject& b) {
        world.physics().forceContactEnd(*a.getComponent<Collider>(), *b.getComponent<Collider>());
        frame(2);
    }
    /// A fresh projectile tagged `tag` touching `target` (then parted from it).
    void hit(GameObject& target, const std::string& tag) {
        GameObject& p = body("Shot", tag);
        p.transform().setPosition({0, -1000, 0});  // touching nothing else
        touch(p, target);
        world.destroy(p);
        frame();
    }

    size_t countNamed(const std::string& name) const {
        size_t n = 0;
        world.forEachObject([&](GameObject& o) {
            n += o.name() == name;
            return true;
        });
        return n;
    }
    void setCharacter(int32_t c) { keys::CurrentItemInPlay.write(world.store(), c); }
    void setLevel(int32_t l) { keys::CurrentLevel.write(world.store(), l); }
};

}  // namespace rc::test
