// Signals: owner-checked listeners, connection order, and changes of the list
// made by its own listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/button.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

using Lines = std::vector<std::string>;

class SignalTest : public WorldTest {
protected:
    Probe& owner(const std::string& name) { return *probe(name).getComponent<Probe>(); }
    Lines heard;
};

TEST_F(SignalTest, ListenerOfADestroyedOwnerIsSkippedAndDropped) {
    Signal<int32_t> died;
    Probe& stays = owner("Stays");
    Probe& goes = owner("Goes");
    died.connect(stays, [this](int32_t n) { heard.push_back("stays " + std::to_string(n)); });
    died.connect(goes, [this, &goes](int32_t n) { heard.push_back(goes.gameObject().name() + " " + std::to_string(n)); });
    died.emit(1);
    EXPECT_EQ(died.size(), 2u);

    world.destroy(goes.gameObject());
    frame();
    died.emit(2);  // would read the freed probe
    EXPECT_EQ(heard, (Lines{"stays 1", "Goes 1", "stays 2"}));
    EXPECT_EQ(died.size(), 1u);
}

TEST_F(SignalTest, DisconnectEndsOneConnectionAndIgnoresSpentIds) {
    Signal<> ping;
    Probe& p = owner("P");
    ping.connect(p, [this] { heard.push_back("a"); });
    const auto b = ping.connect(p, [this] { heard.push_back("b"); });
    ping.connect([this] { heard.push_back("unowned"); });
    EXPECT_EQ(ping.connect(p, nullptr), 0u);  // an empty listener is refused
    ping.disconnect(b);
    ping.disconnect(b);
    ping.disconnect(0);
    ping.emit();
    EXPECT_EQ(heard, (Lines{"a", "unowned"}));
    ping.clear();
    ping.emit();
    EXPECT_TRUE(ping.empty());
    EXPECT_EQ(heard.size(), 2u);
}

// A listener that connects or disconnects others while the signal runs: what
// it connects waits for the next emit, what it disconnects is not called.
TEST_F(SignalTest, ChangesMadeDuringAnEmitFollowTheRules) {
    Signal<> ping;
    Probe& p = owner("P");
    Signal<>::Id second = 0;
    ping.connect(p, [&] {
        heard.push_back("first");
        ping.disconnect(second);
        ping.connect(p, [this] { heard.push_back("late"); });
    });
    second = ping.connect(p, [this] { heard.push_back("second"); });
    ping.connect(p, [this] { heard.push_back("third"); });
    ping.emit();
    EXPECT_EQ(heard, (Lines{"first", "third"}));
    heard.clear();
    ping.emit();
    EXPECT_EQ(heard, (Lines{"first", "third", "late"}));
}

// The fault the UI lists had: a component listening to a button that outlives it.
TEST_F(SignalTest, ButtonDoesNotCallAListenerWhoseComponentWasDestroyed) {
    Button& pause = world.createObject("Pause").addComponent<Button>();
    GameObject& panel = probe("Panel");
    Probe& listener = *panel.getComponent<Probe>();
    pause.listeners.connect(listener, [this, &listener] { heard.push_back(listener.gameObject().name()); });
    EXPECT_TRUE(pause.press());
    world.destroy(panel);
    frame();
    EXPECT_TRUE(pause.press());
    EXPECT_EQ(heard, (Lines{"Panel"}));
}

}  // namespace
}  // namespace rc::test
