// The runner's commands for the player's own input: the pointer, the keys and
// typing, through the same Input calls the desktop window makes.
#include "app/scenario_runner.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/ui_layers.h"

namespace rc {

namespace {

Vec2 point(const Args& a, size_t i) {
    return {static_cast<float>(a.number(i)), static_cast<float>(a.number(i + 1))};
}

const ScriptCommand kCommands[] = {
    {"click", "click REF | click X Y",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(1, 2);
         Vec2 p;
         if (a.size() == 2) {
             p = point(a, 0);
         } else {
             // The middle of what the reference names on screen; whatever lies on top there gets
             // the click. Like a press, a click on something hidden does nothing.
             auto rect = uiRectOf(r.world(), r.object(a.text(0)));
             if (!rect) return;
             p = rect->center();
         }
         Input::of(r.world()).click(p);
     }},
    {"pointer", "pointer down|move|up X Y",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(3);
         const std::string& what = a.choice(0, {"down", "move", "up"});
         Input& in = Input::of(r.world());
         const Vec2 p = point(a, 1);
         if (what == "down") in.pointerDown(p);
         else if (what == "move") in.pointerMove(p);
         else in.pointerUp(p);
     }},
    {"key", "key NAME [down|up]",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(1, 2);
         Input& in = Input::of(r.world());
         // Alone: pressed and let go.
         const bool both = a.size() == 1;
         const bool down = both || a.choice(1, {"down", "up"}) == "down";
         if (down) in.keyDown(a.text(0));
         if (both || !down) in.keyUp(a.text(0));
     }},
    {"typing", "typing TEXT",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(1);
         Input& in = Input::of(r.world());
         if (!in.focused()) scriptError("no input field has the focus; click one first");
         in.typeText(a.text(0));
     }},
};

}  // namespace

std::span<const ScriptCommand> inputCommands() { return kCommands; }

}  // namespace rc
