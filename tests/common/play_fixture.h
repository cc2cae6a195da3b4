// A world for the pickups and missions: a hero tagged "Player" with the kit's
// controller and a collider, the ad stand-ins, the joystick images, and helpers
// to touch triggers through the physics step.
#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "engine/ui/image.h"
#include "forms/form_numbers.h"
#include "kits/character/third_person_controller.h"
#include "tests/common/ad_stand_ins.h"
#include "tests/common/probe.h"

namespace rc::test {

class PlayTest : public WorldTest {
protected:
    PlayTest() {
        adCalls = &ads;
        obj("BigBannerAd").addComponent<BigBannerAd>();
        GameObject& m = obj("AdsManager");
        m.addComponent<InterstitialAds>();
        m.addComponent<RewardedVideo>();
        for (const char* tag : {"JoyStick1", "JoyStick2"}) {
            GameObject& j = obj(tag);
            j.setTag(tag);
            j.addComponent<Image>();
        }
        hero = &obj("Hero");
        hero->setTag("Player");
        controller = &hero->addComponent<ThirdPersonController>();
        heroBody = &hero->addComponent<CapsuleCollider>();
    }
    ~PlayTest() override { adCalls = nullptr; }

    GameObject& obj(const std::string& name, bool active = true, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.setActive(active);
        return o;
    }
    /// An object with a trigger box, away from everything else.
    GameObject& trigger(const std::string& name, const std::string& tag = "Untagged") {
        GameObject& o = obj(name);
        o.setTag(tag);
        o.transform().setPosition({500.f + 10.f * static_cast<float>(++placed_), 0, 0});
        o.addComponent<BoxCollider>().isTrigger = true;
        return o;
    }
    /// `a` and `b` touch from the next physics step on (their first colliders);
    /// frames run until that step has been taken.
    void touch(GameObject& a, GameObject& b) {
        ASSERT_TRUE(world.physics().forceContactBegin(*a.getComponent<Collider>(), *b.getComponent<Collider>()));
        physicsStep();
    }
    void part(GameObject& a, GameObject& b) {
        world.physics().forceContactEnd(*a.getComponent<Collider>(), *b.getComponent<Collider>());
        physicsStep();
    }
    /// Frames until at least one physics step has run (a frame of 1/60 s may have none).
    void physicsStep() {
        const uint64_t before = world.time().fixedStepCount;
        while (world.time().fixedStepCount == before) frame();
    }
    bool joysticksOn() {
        for (const char* tag : {"JoyStick1", "JoyStick2"})
            if (!world.findWithTag(tag)->getComponent<Image>()->enabled()) return false;
        return true;
    }
    int32_t score() { return world.store().getInt("Score", 0); }

    AdCalls ads;
    GameObject* hero = nullptr;
    ThirdPersonController* controller = nullptr;
    CapsuleCollider* heroBody = nullptr;

private:
    int placed_ = 0;
};

}  // namespace rc::test
