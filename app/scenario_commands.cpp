// The runner's commands for time, scenes, the store and what a player or a
// scene does.
#include "app/game.h"
#include "app/game_access.h"
#include "app/scenario_runner.h"
#include "engine/core/world.h"
#include "engine/services/device_clock.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"

namespace rc {

namespace {

/// A script word turned into a value for a field of `target`'s kind.
Value valueFor(const ScenarioRunner& r, const FieldTarget& target, const Args& a, size_t i) {
    // The target's kind decides how the word is read, not the look of the word: `5` becomes a
    // whole number for an Int field, 5.0 for a Float and the text "5" for a String.
    const std::string& text = a.text(i);
    switch (target.kind()) {
        case FieldKind::Bool: return Value(a.flag(i));
        case FieldKind::Int: return Value(a.integer(i));
        case FieldKind::Float: return Value(static_cast<float>(a.number(i)));
        case FieldKind::String: return Value(text);
        case FieldKind::Object:
            // Tested before any lookup, so the bare word `null` clears the reference and cannot
            // name an object.
            if (text == "null") return Value(Ref<GameObject>());
            return Value(Ref<GameObject>(&r.object(text)));
        case FieldKind::Component: {
            if (text == "null") return Value(Ref<Component>());
            // A class-wide value has no FieldInfo, so t stays null there and the request ends in
            // the error below with its general wording.
            const TypeInfo* t = target.field ? target.field->refType() : nullptr;
            // The script names an object and the field's declared class picks the component on it:
            // for a field that refers to a Button, `a/b` gives the Button on a/b.
            GameObject& o = r.object(text);
            Component* c = t ? o.getComponent(*t) : nullptr;
            if (!c) scriptError(inQuotes(text) + " has no " + (t ? t->name : std::string("component of that class")));
            return Value(Ref<Component>(c));
        }
        // Kinds without a written form, Material among them, end here. scriptError does not
        // return, so no value is needed after the switch.
        default:
            scriptError(target.name + " holds a " + fieldKindName(target.kind()) +
                        ", which a script cannot write");
    }
}

// One body serves `enter` and `leave`. Begin is a template argument, so each version is a plain
// function that fits the table without a capture.
template <bool Begin>
void contact(ScenarioRunner& r, const Args& a) {
    a.expectCount(2);
    std::string error;
    if (!forceContact(r.object(a.text(0)), r.object(a.text(1)), Begin, error)) scriptError(error);
}

// Handlers that use r.object or r.field get a usable result or do not continue, while those that
// call refs() directly receive a RefProblem and must word the error themselves. Every change is
// made straight on the world, its store or the device clock, so a later command or expectation
// sees it.
const ScriptCommand kCommands[] = {
    // Time and scenes.
    {"load", "load SCENE",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(1);
         // The runner is told before loading starts, so it has noted the request even when
         // loadScene then fails.
         r.sceneRequested();
         std::string error;
         if (!loadScene(r.world(), a.text(0), error)) scriptError(error);
     }},
    {"frame", "frame [N]",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(0, 1);
         // No argument means one frame; an explicit 0 is accepted and passed on as 0.
         const int32_t n = a.size() ? a.integer(0) : 1;
         if (n < 0) scriptError("frame needs a count of 0 or more");
         r.frames(n);
     }},
    {"wait", "wait SECONDS",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(1);
         const double s = a.number(0);
         // The limit is checked before framesFor turns the seconds into a frame count. The message
         // repeats the limit as text, so a change to kMaxWaitSeconds needs a change here too.
         if (s < 0 || s > kMaxWaitSeconds) scriptError("wait needs 0 to 10000000 seconds, got " + a.text(0));
         r.frames(framesFor(s));
     }},
    {"timescale", "timescale V",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(1);
         // Parsed numbers are finite; an absurd scale would only skip the game's time.
         const double scale = a.number(0);
         // Both ends are allowed, so 0 is a valid scale. The upper limit is spelled out in the
         // message as well as in kMaxTimeScale.
         if (scale < 0 || scale > kMaxTimeScale) scriptError("timescale needs 0 to 100, got " + a.text(0));
         r.world().setTimeScale(scale);
     }},

    // Store.
    {"prefs", "prefs int|float|string KEY VALUE",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(3);
         const std::string& kind = a.choice(0, {"int", "float", "string"});
         const std::string& key = a.text(1);
         Store& store = r.world().store();
         // The kind word decides the stored type, and `expect prefs` checks that type: after
         // `prefs string k 5`, `expect prefs int k 5` fails.
         if (kind == "int") store.setInt(key, a.integer(2));
         else if (kind == "float") store.setFloat(key, static_cast<float>(a.number(2)));
         else store.setString(key, a.text(2));
     }},

    // Acting like a player or a scene.
    {"press", "press REF",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(1);
         Button* b = r.object(a.text(0)).getComponent<Button>();
         if (!b) scriptError(inQuotes(a.text(0)) + " has no Button");
         b->press();
     }},
    {"call", "call COMP.op [ARG]",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(1, 2);
         RefProblem problem;
         auto op = r.refs().operation(a.text(0), problem);
         if (!op) scriptError("bad reference " + inQuotes(a.text(0)) + ": " + problem.message);
         const OpInfo& info = *op->second;
         Value arg;
         // The size includes COMP.op itself, so 2 means an argument was given and 1 means none
         // was. Both mismatches are refused before the operation runs.
         if (info.arg == OpInfo::Arg::None && a.size() == 2) scriptError(info.name + " takes no argument");
         if (info.arg != OpInfo::Arg::None && a.size() == 1)
             scriptError(info.name + " takes " + (info.arg == OpInfo::Arg::Int ? "a whole number" : "a text"));
         // For an operation without an argument neither line applies, and call receives the empty
         // Value.
         if (info.arg == OpInfo::Arg::Int) arg = Value(a.integer(1));
         if (info.arg == OpInfo::Arg::String) arg = Value(a.text(1));
         info.call(*op->first, arg);
     }},
    {"set", "set COMP.field VALUE | set Type::field VALUE",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(2);
         const FieldTarget target = r.field(a.text(0));
         std::string error;
         // The word is converted before set is called, so a bad word stops the script with the
         // field unchanged. set itself can still refuse, for example for an array entry past the
         // end.
         if (!target.set(valueFor(r, target, a, 1), error)) scriptError("cannot set " + target.name + ": " + error);
     }},
    {"health", "health REF VALUE",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(2);
         const double value = a.number(1);
         RefProblem problem;
         auto all = r.refs().objects(a.text(0), problem);
         // An empty list covers both a reference that cannot be resolved and a tag that no active
         // object has.
         if (all.empty()) scriptError("bad reference " + inQuotes(a.text(0)) + ": " + problem.message);
         const bool every = a.text(0).starts_with("tag:");
         int done = 0;
         for (GameObject* o : all) {
             std::string error;
             // With a tag, objects that refuse the value are passed over: if two of three accept
             // it, done is 2 and the command succeeds. For a single reference the same refusal is
             // an error at once.
             if (setCurrentHealth(*o, value, error)) ++done;
             else if (!every) scriptError(error);
         }
         // Only a tag can get here with done at 0, because a single refusal has already raised its
         // error. That is why cutting four characters is right: `tag:Enemy` gives `Enemy`.
         if (done == 0) scriptError("no object tagged " + a.text(0).substr(4) + " carries a character controller");
     }},
    {"move", "move REF X Y Z",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(4);
         r.object(a.text(0)).transform().setPosition(
             Vec3(static_cast<float>(a.number(1)), static_cast<float>(a.number(2)), static_cast<float>(a.number(3))));
     }},
    {"turn", "turn REF X Y Z",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(4);
         r.object(a.text(0)).transform().setEulerAngles(
             Vec3(static_cast<float>(a.number(1)), static_cast<float>(a.number(2)), static_cast<float>(a.number(3))));
     }},
    {"enter", "enter REF TRIGGER", contact<true>},
    {"leave", "leave REF TRIGGER", contact<false>},
    {"slider", "slider REF VALUE",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(2);
         std::string error;
         if (!setSliderValue(r.object(a.text(0)), static_cast<float>(a.number(1)), error)) scriptError(error);
     }},
    {"type", "type REF TEXT",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(2);
         std::string error;
         if (!typeInto(r.object(a.text(0)), a.text(1), error)) scriptError(error);
     }},
    {"date", "date YYYY-MM-DD",
     [](ScenarioRunner&, const Args& a) {
         a.expectCount(1);
         auto date = parseDate(a.text(0));
         if (!date) scriptError("bad date " + inQuotes(a.text(0)) + "; write YYYY-MM-DD");
         // The clock is set through a static call and not through the world, which is why the
         // runner parameter has no name.
         DeviceClock::set(*date);
     }},
};

}  // namespace

// The ad commands' table is also called kCommands; the unnamed namespaces keep the two apart, and
// this function is the way to reach this one. The array is static, so the span stays valid after
// the call.
std::span<const ScriptCommand> coreCommands() { return kCommands; }

}  // namespace rc
