// Test doubles for the engine: a component that writes every hook it gets into a
// journal, and a fixture that owns a world and drives it by 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "tests/common/class_wide.h"

namespace rc::test {

/// Lines of "<label>.<hook>" in the order hooks ran.
struct Journal {
    std::vector<std::string> lines;
    void add(std::string line) { lines.push_back(std::move(line)); }
    void clear() { lines.clear(); }
    /// Lines that start with `prefix` (keeps the order).
    std::vector<std::string> with(const std::string& prefix) const;
};

/// Records every hook. `label` defaults to the object's name.
class Probe : public Component {
    RC_COMPONENT(Probe, Component)
    static inline Journal* journal = nullptr;
    std::string label;
    int32_t value = 0;
    Ref<GameObject> target;
    Ref<Probe> peer;
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDestroy() override { note("destroy"); }
    void Ping() { note("Ping"); }
    static void describe(Describe<Probe>& d);

private:
    void note(const char* hook) {
        if (journal) journal->add((label.empty() ? gameObject().name() : label) + "." + hook);
    }
};

/// A component with no hooks at all.
class Inert : public Component {
    RC_COMPONENT(Inert, Component)
    int32_t value = 0;
    static void describe(Describe<Inert>& d) { d.field("value", &Inert::value); }
};

class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        restoreClassWideValues();
        Probe::journal = &journal;
    }
    ~WorldTest() override { Probe::journal = nullptr; }
    /// Runs `n` frames and checks the world's bookkeeping after each (the first
    /// broken frame fails the test; later ones are not checked again).
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.step(1.0 / 60);
            if (unsound_) continue;
            if (std::string broken = world.validate(); !broken.empty()) {
                unsound_ = true;
                ADD_FAILURE() << "world unsound after frame " << world.time().frameCount << ":\n" << broken;
            }
        }
    }
    /// Frames of 1/60 s until `seconds` of real time have passed.
    void waitReal(double seconds) { frame(static_cast<int>(seconds * 60 + 0.5)); }
    GameObject& probe(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.addComponent<Probe>();
        return o;
    }
    Journal journal;
    World world;

private:
    bool unsound_ = false;
};

}  // namespace rc::test
