// Doubles for scene-file tests: a component with a field of every kind, a
// receiver of button calls (with a subclass, to pick a class by name), and a
// content folder written by the test.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace rc::test {

class Receiver : public Component {
    RC_COMPONENT(Receiver, Component)
    std::vector<std::string> heard;
    void Pause() { heard.push_back("Pause"); }
    void Pick(int32_t i) { heard.push_back("Pick " + std::to_string(i)); }
    void Go(std::string scene) { heard.push_back("Go " + scene); }
    static void describe(Describe<Receiver>& d);
};

class LoudReceiver : public Receiver {
    RC_COMPONENT(LoudReceiver, Receiver)
};

class AllKinds : public Component {
    RC_COMPONENT(AllKinds, Component)
    bool Flag = false;
    int32_t Count = 0;
    float Speed = 0;
    std::string Label;
    Vec3 Offset{0.f};
    Quat Turn = kIdentity;
    Color Tint;
    Ref<GameObject> Panel;
    Ref<Receiver> Peer;
    Ref<Receiver> Loud;
    TemplateRef Coin;
    MaterialRef Sky;
    std::vector<Ref<GameObject>> Stars;
    std::vector<int32_t> Levels;
    std::vector<std::string> Names;
    std::vector<MaterialRef> Skies;
    static void describe(Describe<AllKinds>& d);
};

/// A content folder of the running test, under the test temp dir, removed afterwards.
class ContentDir {
public:
    ContentDir();
    ~ContentDir();
    ContentDir(const ContentDir&) = delete;
    ContentDir& operator=(const ContentDir&) = delete;
    /// Writes `text` to `rel` (relative to the folder), creating folders on the way.
    void write(const std::string& rel, const std::string& text) const;
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

/// Registers the doubles above, Button and Probe for lookup by name.
void registerSceneDoubles();

}  // namespace rc::test
