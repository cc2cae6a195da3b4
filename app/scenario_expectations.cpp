// The runner's expectations: each compares what the game shows or holds with
// the script's words and counts one pass or one failure.
#include <algorithm>
#include <cmath>

#include "app/game_access.h"
#include "app/scenario_runner.h"
#include "engine/core/world.h"
#include "engine/media/material.h"
#include "engine/services/app_services.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"

namespace rc {

namespace {

// Turns whatever a Value holds into the text shown as the found side of an expectation. std::visit
// needs a result for every alternative, and the generic overload at the end supplies it for those
// without their own. An exact overload wins over that one wherever it stands, and an unlisted type
// goes to it instead of being converted to, say, bool.
struct Describer {
    std::string operator()(std::monostate) const { return "nothing"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return formatNumber(f); }
    // Quotes make an empty text or a trailing space visible in a message.
    std::string operator()(const std::string& s) const { return inQuotes(s); }
    std::string operator()(const Vec3& p) const {
        return formatNumber(p.x) + " " + formatNumber(p.y) + " " + formatNumber(p.z);
    }
    // Prints the path with `[i]` where names repeat, so two objects of the same name can be told
    // apart.
    std::string operator()(const Ref<GameObject>& r) const { return r ? References::pathOf(*r) : "null"; }
    std::string operator()(const Ref<Component>& r) const {
        // Follows the `REF:Type` spelling that scripts use for a component, such as `a/b:Button`.
        return r ? References::pathOf(r->gameObject()) + ":" + r->type().name : "null";
    }
    std::string operator()(const TemplateRef& t) const { return t ? "template " + t.root->name() : "null"; }
    std::string operator()(const MaterialRef& m) const { return m ? "material " + inQuotes(m->name) : "null"; }
    std::string operator()(const ValueList& l) const { return "an array of " + std::to_string(l.size()); }
    std::string operator()(const auto&) const { return "a value"; }
};

std::string describe(const Value& v) { return std::visit(Describer{}, v.data); }

std::string heldType(const Store& s, const std::string& key) {
    // Indexed by the store's type enum, so the order must follow that enum, and the words must
    // stay those that `expect prefs` accepts.
    static constexpr const char* kNames[] = {"int", "float", "string"};
    const auto type = s.typeOf(key);
    // A missing key gives an empty result, which held and `expect noprefs` take as no value.
    return type ? kNames[static_cast<int>(*type)] : "";
}

std::string held(const Store& s, const std::string& key) {
    // The type is looked up first so that the value is read with the getter of its own type. The
    // type goes into the text too, so a mismatch such as `int 5` against `float 5` can be seen in
    // the message.
    const std::string type = heldType(s, key);
    if (type.empty()) return "no value";
    if (type == "int") return "int " + std::to_string(s.getInt(key));
    if (type == "string") return "string " + inQuotes(s.getString(key));
    return "float " + formatNumber(s.getFloat(key));
}

template <bool WantActive>
void activity(ScenarioRunner& r, const Args& a) {
    a.expectCount(1);
    RefProblem problem;
    GameObject* o = r.refs().object(a.text(0), problem);
    // `expect inactive` accepts an object that is gone, but not a misspelt reference or an unknown
    // class, which malformed marks. `expect active` needs the object to exist, so any failed
    // lookup stops it here.
    if (!o && (WantActive || problem.malformed))
        scriptError("bad reference " + inQuotes(a.text(0)) + ": " + problem.message);
    // A missing object counts as not active, so `expect inactive a/b` passes once a/b no longer
    // exists.
    const bool active = o && o->activeInHierarchy();
    r.expectation(active == WantActive, a.text(0) + (WantActive ? " active" : " inactive"),
                  o ? (active ? "active" : "inactive") : "nothing (" + problem.message + ")");
}

// The arguments of expectation are the result, the wanted text and the found text. A wrong value
// is counted there as a failure, while a bad reference or a missing component goes to scriptError
// first and is not counted as a mismatch. Row functions capture nothing; what one expectation
// leaves for the next, such as the position in the log, is kept by the runner.
const ScriptCommand kExpectations[] = {
    {"expect active", "expect active REF", activity<true>},
    {"expect inactive", "expect inactive REF", activity<false>},
    {"expect scene", "expect scene NAME",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(1);
         const std::string& now = r.world().scenes().activeScene();
         r.expectation(now == a.text(0), "scene " + a.text(0), now.empty() ? "no scene" : "scene " + now);
     }},
    {"expect prefs", "expect prefs int|float|string KEY VALUE",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(3);
         const std::string& kind = a.choice(0, {"int", "float", "string"});
         const std::string& key = a.text(1);
         const Store& s = r.world().store();
         // The stored type must match as well as the value, so an int 5 does not satisfy `float
         // KEY 5`.
         bool ok = heldType(s, key) == kind;
         // `&& ok` comes last so that the script's number is parsed even when the type is already
         // wrong; put first, it would hide a badly written number. The string case has nothing to
         // parse and can test ok first.
         if (kind == "int") ok = numbersMatch(a.number(2), s.getInt(key)) && ok;
         else if (kind == "float") ok = numbersMatch(a.number(2), s.getFloat(key)) && ok;
         else ok = ok && s.getString(key) == a.text(2);
         r.expectation(ok, "prefs " + kind + " " + inQuotes(key) + " " + a.text(2), held(s, key));
     }},
    {"expect noprefs", "expect noprefs KEY",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(1);
         const Store& s = r.world().store();
         r.expectation(heldType(s, a.text(0)).empty(), "no prefs " + inQuotes(a.text(0)), held(s, a.text(0)));
     }},
    {"expect field", "expect field COMP.field VALUE | expect field Type::field VALUE",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(2);
         const FieldTarget target = r.field(a.text(0));
         // An empty Value means there is no such entry, for example an index past the end of an
         // array. The cases below must not let it match anything.
         const Value actual = target.get();
         const std::string& want = a.text(1);
         bool ok = false;
         switch (target.kind()) {
             case FieldKind::Bool: ok = actual == Value(a.flag(1)); break;
             case FieldKind::Int:
                 // The emptiness test must come first, since std::get throws when the variant
                 // holds another type.
                 ok = !actual.empty() && numbersMatch(a.number(1), std::get<int32_t>(actual.data));
                 break;
             case FieldKind::Float:
                 // The script's number is a double and the field a float, so plain equality would
                 // fail for values such as 0.1, which widens to about 0.1000000015.
                 ok = !actual.empty() && numbersMatch(a.number(1), std::get<float>(actual.data));
                 break;
             case FieldKind::String: ok = actual == Value(want); break;
             case FieldKind::Object:
             case FieldKind::Component:
                 // References are compared by object, so a component field matches when its
                 // component sits on the named object. objectIn gives null for an unset reference,
                 // which is how `null` matches, but also for any value that holds no reference;
                 // the emptiness test keeps a missing array entry from passing as `null`.
                 ok = !actual.empty() && objectIn(actual) == (want == "null" ? nullptr : &r.object(want));
                 break;
             case FieldKind::Material: {
                 // Named by the file it came from, as scene files name it.
                 const auto* m = std::get_if<MaterialRef>(&actual.data);
                 // m is null when the value holds no MaterialRef at all, and *m is false when the
                 // reference is unset; only the second matches `null`.
                 ok = m && (*m ? (*m)->name == want : want == "null");
                 break;
             }
             default:
                 scriptError(target.name + " holds a " + fieldKindName(target.kind()) +
                             ", which a script cannot compare");
         }
         r.expectation(ok, target.name + " " + want, actual.empty() ? "no such entry" : describe(actual));
     }},
    {"expect text", "expect text REF TEXT",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(2);
         auto text = shownText(r.object(a.text(0)));
         // An object without a text element is an error in the script, unlike one that shows the
         // wrong text, which counts as a failure.
         if (!text) scriptError(inQuotes(a.text(0)) + " has no text element");
         r.expectation(*text == a.text(1), "text " + inQuotes(a.text(1)) + " on " + a.text(0), inQuotes(*text));
     }},
    {"expect fill", "expect fill REF VALUE",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(2);
         auto fill = fillAmount(r.object(a.text(0)));
         if (!fill) scriptError(inQuotes(a.text(0)) + " has no Image");
         r.expectation(numbersMatch(a.number(1), *fill), "fill " + a.text(1) + " on " + a.text(0),
                       formatNumber(*fill));
     }},
    {"expect health", "expect health REF VALUE",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(2);
         auto health = currentHealth(r.object(a.text(0)));
         if (!health) scriptError(inQuotes(a.text(0)) + " has no character controller");
         r.expectation(numbersMatch(a.number(1), *health), "health " + a.text(1) + " on " + a.text(0),
                       formatNumber(*health));
     }},
    {"expect position", "expect position REF X Y Z",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(4);
         const Vec3 at = r.object(a.text(0)).transform().position();
         // All three numbers are parsed before the comparison, so a badly written Z is reported
         // even when X is already off.
         const double want[3] = {a.number(1), a.number(2), a.number(3)};
         bool ok = true;
         // Each axis has its own tolerance of 0.01: with 1 wanted, 1.009 passes and 1.02 fails. A
         // NaN coordinate fails too, because its comparison is false.
         for (int i = 0; i < 3; ++i) ok = ok && std::fabs(at[i] - want[i]) <= 0.01;
         r.expectation(ok, "position " + a.text(1) + " " + a.text(2) + " " + a.text(3) + " of " + a.text(0),
                       describe(Value(at)));
     }},
    {"expect rotation", "expect rotation REF X Y Z",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(4);
         const Transform& t = r.object(a.text(0)).transform();
         const Quat want = quatFromEuler(Vec3(static_cast<float>(a.number(1)), static_cast<float>(a.number(2)),
                                              static_cast<float>(a.number(3))));
         // The angle between the two orientations, whichever Euler angles name them.
         const double dot = std::min(1.0, std::fabs(static_cast<double>(glm::dot(t.rotation(), want))));
         // A quaternion and its negative are the same rotation, hence the absolute value. The cap
         // at 1 matters because rounding can push the dot product just above it, where acos gives
         // NaN and equal rotations would fail. The dot product is the cosine of half the angle,
         // hence the doubling: for rotations 90 degrees apart it is about 0.7071, acos gives 45
         // degrees and twice that is 90.
         const double apart = glm::degrees(2.0 * std::acos(dot));
         // The pass depends on the angle alone. The Euler angles in the message are rounded to
         // thousandths and may differ from the script's numbers even when the rotations agree.
         r.expectation(apart <= 0.1, "rotation " + a.text(1) + " " + a.text(2) + " " + a.text(3) + " of " + a.text(0),
                       describe(Value(glm::round(t.eulerAngles() * 1000.f) / 1000.f)));
     }},
    {"expect color", "expect color REF R G B A",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(5);
         auto color = shownColor(r.object(a.text(0)));
         if (!color) scriptError(inQuotes(a.text(0)) + " has no Image or MeshRenderer");
         const float got[4] = {color->r, color->g, color->b, color->a};
         bool ok = true;
         // Argument 0 is REF, so channel i is compared with argument i + 1. The tolerance is finer
         // than one step of an 8-bit channel: 128/255 is about 0.50196, so `0.502` matches it and
         // `0.5` does not.
         for (size_t i = 0; i < 4; ++i) ok = ok && std::fabs(got[i] - a.number(i + 1)) <= 0.001;
         r.expectation(ok, "color " + a.text(1) + " " + a.text(2) + " " + a.text(3) + " " + a.text(4) + " of " + a.text(0),
                       formatNumber(got[0]) + " " + formatNumber(got[1]) + " " + formatNumber(got[2]) + " " +
                           formatNumber(got[3]));
     }},
    {"expect playing", "expect playing REF true|false",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(2);
         const bool want = a.flag(1);
         auto playing = audioPlaying(r.object(a.text(0)));
         if (!playing) scriptError(inQuotes(a.text(0)) + " has no AudioSource");
         r.expectation(*playing == want, a.text(0) + (want ? " playing" : " not playing"),
                       *playing ? "playing" : "not playing");
     }},
    {"expect timescale", "expect timescale VALUE",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(1);
         const double now = r.world().timeScale();
         r.expectation(numbersMatch(a.number(0), now), "timescale " + a.text(0), formatNumber(now));
     }},
    {"expect interactable", "expect interactable REF true|false",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(2);
         const bool want = a.flag(1);
         Button* b = r.object(a.text(0)).getComponent<Button>();
         if (!b) scriptError(inQuotes(a.text(0)) + " has no Button");
         // Reads the button's own switch only; whether its object is active plays no part.
         r.expectation(b->interactable == want, a.text(0) + (want ? " interactable" : " not interactable"),
                       b->interactable ? "interactable" : "not interactable");
     }},
    {"expect log", "expect log TEXT",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(1);
         auto [begin, end] = r.unseenLog();
         bool found = false;
         // The whole text must occur within a single line, with the same case. The search stops at
         // the first hit.
         for (auto it = begin; it != end && !found; ++it) found = it->text.find(a.text(0)) != std::string::npos;
         const size_t seen = static_cast<size_t>(end - begin);
         // Marks the whole unseen range, including lines after the hit, and does so on failure
         // too. If A and then B were logged, `expect log B` followed by `expect log A` fails,
         // because A has been used up.
         r.markLogSeen();
         r.expectation(found, "a log line with " + inQuotes(a.text(0)),
                       seen == 0 ? "no new log line" : std::to_string(seen) + " new lines without it");
     }},
    {"expect nolog", "expect nolog TEXT",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(1);
         auto [begin, end] = r.unseenLog();
         // Unlike `expect log`, this leaves the lines unseen, so a later `expect log` can still
         // find them.
         for (auto it = begin; it != end; ++it) {
             if (it->text.find(a.text(0)) != std::string::npos) {
                 r.expectation(false, "no log line with " + inQuotes(a.text(0)), inQuotes(it->text));
                 // Returning at the first offending line keeps this to one counted failure,
                 // however many lines match.
                 return;
             }
         }
         // Also reached when nothing new was logged, which counts as a pass.
         r.expectation(true, "", "");
     }},
    {"expect opened", "expect opened URL",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(1);
         const std::string& last = r.world().app().lastOpened();
         // Only the most recent link is compared, so an earlier one cannot be checked once another
         // has been opened. Nothing is cleared here, and repeating the line gives the same result.
         r.expectation(last == a.text(0), "opened " + a.text(0), last.empty() ? "no link opened" : last);
     }},
    {"expect count", "expect count tag:NAME N",
     [](ScenarioRunner& r, const Args& a) {
         a.expectCount(2);
         if (!a.text(0).starts_with("tag:")) scriptError("expect count needs tag:NAME, got " + inQuotes(a.text(0)));
         const int32_t want = a.integer(1);
         const size_t n = r.world().countWithTag(a.text(0).substr(4));
         // The cast keeps the comparison signed: a wanted count of -1 simply does not match,
         // instead of being converted to a huge unsigned number.
         r.expectation(static_cast<int64_t>(n) == want, a.text(1) + " active objects tagged " + a.text(0).substr(4),
                       std::to_string(n));
     }},
};

}  // namespace

std::span<const ScriptCommand> expectationCommands() { return kExpectations; }

}  // namespace rc
