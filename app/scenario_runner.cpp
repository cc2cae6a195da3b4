#include "app/scenario_runner.h"

#include <cmath>

#include "app/game.h"
#include "app/game_access.h"
#include "engine/core/world.h"
#include "engine/media/material.h"
#include "engine/services/app_services.h"
#include "engine/services/device_clock.h"
#include "engine/services/log.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"

namespace rc {

namespace {

[[noreturn]] void scriptError(std::string message) { throw ScriptError{std::move(message)}; }

std::string joined(std::initializer_list<std::string_view> words, std::string_view sep) {
    std::string out;
    for (std::string_view w : words) out += (out.empty() ? "" : std::string(sep)) + std::string(w);
    return out;
}

struct Describer {
    std::string operator()(std::monostate) const { return "nothing"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return formatNumber(f); }
    std::string operator()(const std::string& s) const { return inQuotes(s); }
    std::string operator()(const Vec3& p) const {
        return formatNumber(p.x) + " " + formatNumber(p.y) + " " + formatNumber(p.z);
    }
    std::string operator()(const Ref<GameObject>& r) const { return r ? References::pathOf(*r) : "null"; }
    std::string operator()(const Ref<Component>& r) const {
        return r ? References::pathOf(r->gameObject()) + ":" + r->type().name : "null";
    }
    std::string operator()(const TemplateRef& t) const { return t ? "template " + t.root->name() : "null"; }
    std::string operator()(const MaterialRef& m) const { return m ? "material " + inQuotes(m->name) : "null"; }
    std::string operator()(const ValueList& l) const { return "an array of " + std::to_string(l.size()); }
    std::string operator()(const auto&) const { return "a value"; }
};

std::string describe(const Value& v) { return std::visit(Describer{}, v.data); }

}  // namespace

// ---- Args ----

void Args::expectCount(size_t min, size_t max) const {
    if (size() < min || size() > max) scriptError("wrong number of arguments; usage: " + usage_);
}

double Args::number(size_t i) const {
    if (auto v = parseNumber(text(i))) return *v;
    scriptError("bad number " + inQuotes(text(i)));
}

int32_t Args::integer(size_t i) const {
    if (auto v = parseInt(text(i))) return *v;
    scriptError("bad number " + inQuotes(text(i)) + " (a whole number is needed)");
}

bool Args::flag(size_t i) const {
    if (auto v = parseBool(text(i))) return *v;
    scriptError("expected true or false, got " + inQuotes(text(i)));
}

const std::string& Args::choice(size_t i, std::initializer_list<std::string_view> choices) const {
    for (std::string_view c : choices)
        if (text(i) == c) return text(i);
    scriptError("expected one of " + joined(choices, ", ") + ", got " + inQuotes(text(i)));
}

// ---- the runner ----

ScenarioRunner::ScenarioRunner(World& world, std::string file, std::ostream& out)
    : world_(world), refs_(world), file_(std::move(file)), out_(out) {
    addCoreCommands();
    addExpectations();
    addAdAndNetworkCommands(*this);
}

void ScenarioRunner::addCommand(std::string name, std::string usage, Handler handler) {
    commands_[std::move(name)] = Entry{std::move(usage), std::move(handler)};
}

void ScenarioRunner::expectation(bool ok, const std::string& expected, const std::string& got) {
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    out_ << file_ << ":" << line_ << ": expected " << expected << ", got " << got << "\n";
}

GameObject& ScenarioRunner::object(std::string_view ref) const {
    RefProblem problem;
    if (GameObject* o = refs_.object(ref, problem)) return *o;
    scriptError("bad reference " + inQuotes(ref) + ": " + problem.message);
}

FieldTarget ScenarioRunner::field(std::string_view ref) const {
    RefProblem problem;
    if (auto target = refs_.field(ref, problem)) return *target;
    scriptError("bad reference " + inQuotes(ref) + ": " + problem.message);
}

void ScenarioRunner::frames(int64_t count) {
    if (!started_ && count > 0) {
        started_ = true;
        if (!world_.scenes().loadPending()) {
            const size_t mark = world_.log().dropped() + world_.log().lines().size();
            if (!world_.scenes().load(0)) scriptError("there is no scene 0 to start with: the build list is empty");
            stepFrame(world_);
            --count;
            if (world_.scenes().loadCount() == 0) scriptError(loadFailure(world_, "0", mark));
        }
    }
    for (int64_t i = 0; i < count; ++i) stepFrame(world_);
}

int ScenarioRunner::run(std::string_view script) {
    std::vector<ScriptLine> lines;
    std::string error;
    int code = 0;
    if (!parseScript(script, lines, line_, error)) {
        out_ << file_ << ":" << line_ << ": " << error << "\n";
        code = 2;
    } else {
        try {
            for (const ScriptLine& l : lines) {
                line_ = l.line;
                if (l.words[0] == "quit") break;
                execute(l);
            }
        } catch (const ScriptError& e) {
            out_ << file_ << ":" << line_ << ": " << e.message << "\n";
            code = 2;
        }
    }
    if (code == 0 && failed_ > 0) code = 1;
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    return code;
}

void ScenarioRunner::execute(const ScriptLine& line) {
    const auto& w = line.words;
    size_t first = 1;
    std::string name = w[0];
    if (name == "expect") {
        if (w.size() < 2) scriptError("expect what? for example: expect active REF");
        name += " " + w[1];
        first = 2;
    }
    auto it = commands_.find(name);
    if (it == commands_.end()) scriptError("unknown command " + inQuotes(name));
    it->second.handler(Args(w, first, it->second.usage));
}

// ---- commands ----

namespace {

/// A script word turned into a value for a field of `target`'s kind.
Value valueFor(const ScenarioRunner& r, const FieldTarget& target, const Args& a, size_t i) {
    const std::string& text = a.text(i);
    switch (target.kind()) {
        case FieldKind::Bool: return Value(a.flag(i));
        case FieldKind::Int: return Value(a.integer(i));
        case FieldKind::Float: return Value(static_cast<float>(a.number(i)));
        case FieldKind::String: return Value(text);
        case FieldKind::Object:
            if (text == "null") return Value(Ref<GameObject>());
            return Value(Ref<GameObject>(&r.object(text)));
        case FieldKind::Component: {
            if (text == "null") return Value(Ref<Component>());
            const TypeInfo* t = target.field ? target.field->refType() : nullptr;
            GameObject& o = r.object(text);
            Component* c = t ? o.getComponent(*t) : nullptr;
            if (!c) scriptError(inQuotes(text) + " has no " + (t ? t->name : std::string("component of that class")));
            return Value(Ref<Component>(c));
        }
        default:
            scriptError(target.name + " holds a " + fieldKindName(target.kind()) +
                        ", which a script cannot write");
    }
}

}  // namespace

void ScenarioRunner::addCoreCommands() {
    // Time and scenes.
    addCommand("load", "load SCENE", [this](const Args& a) {
        a.expectCount(1);
        started_ = true;
        std::string error;
        if (!loadScene(world_, a.text(0), error)) scriptError(error);
    });
    addCommand("frame", "frame [N]", [this](const Args& a) {
        a.expectCount(0, 1);
        const int32_t n = a.size() ? a.integer(0) : 1;
        if (n < 0) scriptError("frame needs a count of 0 or more");
        frames(n);
    });
    addCommand("wait", "wait SECONDS", [this](const Args& a) {
        a.expectCount(1);
        const double s = a.number(0);
        if (s < 0 || s > 1e7) scriptError("wait needs 0 to 10000000 seconds, got " + a.text(0));
        frames(framesFor(s));
    });
    addCommand("timescale", "timescale V", [this](const Args& a) {
        a.expectCount(1);
        world_.setTimeScale(a.number(0));
    });

    // Store.
    addCommand("prefs", "prefs int|float|string KEY VALUE", [this](const Args& a) {
        a.expectCount(3);
        const std::string& kind = a.choice(0, {"int", "float", "string"});
        const std::string& key = a.text(1);
        if (kind == "int") world_.store().setInt(key, a.integer(2));
        else if (kind == "float") world_.store().setFloat(key, static_cast<float>(a.number(2)));
        else world_.store().setString(key, a.text(2));
    });

    // Acting like a player or a scene.
    addCommand("press", "press REF", [this](const Args& a) {
        a.expectCount(1);
        GameObject& o = object(a.text(0));
        Button* b = o.getComponent<Button>();
        if (!b) scriptError(inQuotes(a.text(0)) + " has no Button");
        b->press();
    });
    addCommand("call", "call COMP.op [ARG]", [this](const Args& a) {
        a.expectCount(1, 2);
        RefProblem problem;
        auto op = refs_.operation(a.text(0), problem);
        if (!op) scriptError("bad reference " + inQuotes(a.text(0)) + ": " + problem.message);
        const OpInfo& info = *op->second;
        Value arg;
        if (info.arg == OpInfo::Arg::None && a.size() == 2)
            scriptError(info.name + " takes no argument");
        if (info.arg != OpInfo::Arg::None && a.size() == 1)
            scriptError(info.name + " takes " + (info.arg == OpInfo::Arg::Int ? "a whole number" : "a text"));
        if (info.arg == OpInfo::Arg::Int) arg = Value(a.integer(1));
        if (info.arg == OpInfo::Arg::String) arg = Value(a.text(1));
        info.call(*op->first, arg);
    });
    addCommand("set", "set COMP.field VALUE | set Type::field VALUE", [this](const Args& a) {
        a.expectCount(2);
        const FieldTarget target = field(a.text(0));
        std::string error;
        if (!target.set(valueFor(*this, target, a, 1), error)) scriptError("cannot set " + target.name + ": " + error);
    });
    addCommand("health", "health REF VALUE", [this](const Args& a) {
        a.expectCount(2);
        const double value = a.number(1);
        RefProblem problem;
        auto all = refs_.objects(a.text(0), problem);
        if (all.empty()) scriptError("bad reference " + inQuotes(a.text(0)) + ": " + problem.message);
        const bool every = a.text(0).starts_with("tag:");
        int done = 0;
        for (GameObject* o : all) {
            std::string error;
            if (setCurrentHealth(*o, value, error)) ++done;
            else if (!every) scriptError(error);
        }
        if (done == 0) scriptError("no object tagged " + a.text(0).substr(4) + " carries a character controller");
    });
    addCommand("move", "move REF X Y Z", [this](const Args& a) {
        a.expectCount(4);
        object(a.text(0)).transform().setPosition(
            Vec3(static_cast<float>(a.number(1)), static_cast<float>(a.number(2)), static_cast<float>(a.number(3))));
    });
    auto contact = [this](bool begin) {
        return [this, begin](const Args& a) {
            a.expectCount(2);
            std::string error;
            if (!forceContact(object(a.text(0)), object(a.text(1)), begin, error)) scriptError(error);
        };
    };
    addCommand("enter", "enter REF TRIGGER", contact(true));
    addCommand("leave", "leave REF TRIGGER", contact(false));
    addCommand("slider", "slider REF VALUE", [this](const Args& a) {
        a.expectCount(2);
        std::string error;
        if (!setSliderValue(object(a.text(0)), static_cast<float>(a.number(1)), error)) scriptError(error);
    });
    addCommand("type", "type REF TEXT", [this](const Args& a) {
        a.expectCount(2);
        std::string error;
        if (!typeInto(object(a.text(0)), a.text(1), error)) scriptError(error);
    });
    addCommand("date", "date YYYY-MM-DD", [](const Args& a) {
        a.expectCount(1);
        auto date = parseDate(a.text(0));
        if (!date) scriptError("bad date " + inQuotes(a.text(0)) + "; write YYYY-MM-DD");
        DeviceClock::set(*date);
    });
}

// ---- expectations ----

void ScenarioRunner::addExpectations() {
    auto activity = [this](bool wantActive) {
        return [this, wantActive](const Args& a) {
            a.expectCount(1);
            RefProblem problem;
            GameObject* o = refs_.object(a.text(0), problem);
            if (!o && (wantActive || problem.malformed))
                scriptError("bad reference " + inQuotes(a.text(0)) + ": " + problem.message);
            const bool active = o && o->activeInHierarchy();
            expectation(active == wantActive, a.text(0) + (wantActive ? " active" : " inactive"),
                        o ? (active ? "active" : "inactive") : "nothing (" + problem.message + ")");
        };
    };
    addCommand("expect active", "expect active REF", activity(true));
    addCommand("expect inactive", "expect inactive REF", activity(false));
    addCommand("expect scene", "expect scene NAME", [this](const Args& a) {
        a.expectCount(1);
        const std::string& now = world_.scenes().activeScene();
        expectation(now == a.text(0), "scene " + a.text(0), now.empty() ? "no scene" : "scene " + now);
    });
    // The type a key holds: a read as another type gives the caller's default,
    // so two different defaults tell the types apart.
    auto heldType = [this](const std::string& key) -> std::string {
        const Store& s = world_.store();
        if (!s.hasKey(key)) return "";
        if (s.getInt(key, 0) == s.getInt(key, 1)) return "int";
        if (s.getString(key, "a") == s.getString(key, "b")) return "string";
        return "float";
    };
    auto held = [this, heldType](const std::string& key) -> std::string {
        const Store& s = world_.store();
        const std::string type = heldType(key);
        if (type.empty()) return "no value";
        if (type == "int") return "int " + std::to_string(s.getInt(key));
        if (type == "string") return "string " + inQuotes(s.getString(key));
        return "float " + formatNumber(s.getFloat(key));
    };
    addCommand("expect prefs", "expect prefs int|float|string KEY VALUE", [this, heldType, held](const Args& a) {
        a.expectCount(3);
        const std::string& kind = a.choice(0, {"int", "float", "string"});
        const std::string& key = a.text(1);
        const Store& s = world_.store();
        bool ok = heldType(key) == kind;
        if (kind == "int") ok = numbersMatch(a.number(2), s.getInt(key)) && ok;
        else if (kind == "float") ok = numbersMatch(a.number(2), s.getFloat(key)) && ok;
        else ok = ok && s.getString(key) == a.text(2);
        expectation(ok, "prefs " + kind + " " + inQuotes(key) + " " + a.text(2), held(key));
    });
    addCommand("expect noprefs", "expect noprefs KEY", [this, heldType, held](const Args& a) {
        a.expectCount(1);
        expectation(heldType(a.text(0)).empty(), "no prefs " + inQuotes(a.text(0)), held(a.text(0)));
    });
    addCommand("expect field", "expect field COMP.field VALUE | expect field Type::field VALUE", [this](const Args& a) {
        a.expectCount(2);
        const FieldTarget target = field(a.text(0));
        const Value actual = target.get();
        const std::string& want = a.text(1);
        bool ok = false;
        switch (target.kind()) {
            case FieldKind::Bool: ok = actual == Value(a.flag(1)); break;
            case FieldKind::Int:
                ok = !actual.empty() && numbersMatch(a.number(1), std::get<int32_t>(actual.data));
                break;
            case FieldKind::Float:
                ok = !actual.empty() && numbersMatch(a.number(1), std::get<float>(actual.data));
                break;
            case FieldKind::String: ok = actual == Value(want); break;
            case FieldKind::Object:
            case FieldKind::Component:
                ok = !actual.empty() && objectIn(actual) == (want == "null" ? nullptr : &object(want));
                break;
            case FieldKind::Material: {
                // Named by the file it came from, as scene files name it.
                const auto* m = std::get_if<MaterialRef>(&actual.data);
                ok = m && (*m ? (*m)->name == want : want == "null");
                break;
            }
            default:
                scriptError(target.name + " holds a " + fieldKindName(target.kind()) +
                            ", which a script cannot compare");
        }
        expectation(ok, target.name + " " + want, actual.empty() ? "no such entry" : describe(actual));
    });
    addCommand("expect text", "expect text REF TEXT", [this](const Args& a) {
        a.expectCount(2);
        auto text = shownText(object(a.text(0)));
        if (!text) scriptError(inQuotes(a.text(0)) + " has no text element");
        expectation(*text == a.text(1), "text " + inQuotes(a.text(1)) + " on " + a.text(0), inQuotes(*text));
    });
    addCommand("expect fill", "expect fill REF VALUE", [this](const Args& a) {
        a.expectCount(2);
        auto fill = fillAmount(object(a.text(0)));
        if (!fill) scriptError(inQuotes(a.text(0)) + " has no Image");
        expectation(numbersMatch(a.number(1), *fill), "fill " + a.text(1) + " on " + a.text(0), formatNumber(*fill));
    });
    addCommand("expect health", "expect health REF VALUE", [this](const Args& a) {
        a.expectCount(2);
        auto health = currentHealth(object(a.text(0)));
        if (!health) scriptError(inQuotes(a.text(0)) + " has no character controller");
        expectation(numbersMatch(a.number(1), *health), "health " + a.text(1) + " on " + a.text(0),
                    formatNumber(*health));
    });
    addCommand("expect position", "expect position REF X Y Z", [this](const Args& a) {
        a.expectCount(4);
        const Vec3 at = object(a.text(0)).transform().position();
        const double want[3] = {a.number(1), a.number(2), a.number(3)};
        bool ok = true;
        for (int i = 0; i < 3; ++i) ok = ok && std::fabs(at[i] - want[i]) <= 0.01;
        expectation(ok, "position " + a.text(1) + " " + a.text(2) + " " + a.text(3) + " of " + a.text(0),
                    describe(Value(at)));
    });
    addCommand("expect timescale", "expect timescale VALUE", [this](const Args& a) {
        a.expectCount(1);
        expectation(numbersMatch(a.number(0), world_.timeScale()), "timescale " + a.text(0),
                    formatNumber(world_.timeScale()));
    });
    addCommand("expect interactable", "expect interactable REF true|false", [this](const Args& a) {
        a.expectCount(2);
        const bool want = a.flag(1);
        Button* b = object(a.text(0)).getComponent<Button>();
        if (!b) scriptError(inQuotes(a.text(0)) + " has no Button");
        expectation(b->interactable == want, a.text(0) + (want ? " interactable" : " not interactable"),
                    b->interactable ? "interactable" : "not interactable");
    });
    auto logLines = [this] {
        // Lines dropped by the log's limit shift the kept list: count from the run's start.
        const auto& lines = world_.log().lines();
        const size_t dropped = world_.log().dropped();
        const size_t from = logMark_ > dropped ? logMark_ - dropped : 0;
        return std::make_pair(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end());
    };
    addCommand("expect log", "expect log TEXT", [this, logLines](const Args& a) {
        a.expectCount(1);
        auto [begin, end] = logLines();
        bool found = false;
        for (auto it = begin; it != end && !found; ++it) found = it->text.find(a.text(0)) != std::string::npos;
        const size_t seen = static_cast<size_t>(end - begin);
        logMark_ = world_.log().dropped() + world_.log().lines().size();
        expectation(found, "a log line with " + inQuotes(a.text(0)),
                    seen == 0 ? "no new log line" : std::to_string(seen) + " new lines without it");
    });
    addCommand("expect nolog", "expect nolog TEXT", [this, logLines](const Args& a) {
        a.expectCount(1);
        auto [begin, end] = logLines();
        for (auto it = begin; it != end; ++it) {
            if (it->text.find(a.text(0)) != std::string::npos) {
                expectation(false, "no log line with " + inQuotes(a.text(0)), inQuotes(it->text));
                return;
            }
        }
        expectation(true, "", "");
    });
    addCommand("expect opened", "expect opened URL", [this](const Args& a) {
        a.expectCount(1);
        const std::string& last = world_.app().lastOpened();
        expectation(last == a.text(0), "opened " + a.text(0), last.empty() ? "no link opened" : last);
    });
    addCommand("expect count", "expect count tag:NAME N", [this](const Args& a) {
        a.expectCount(2);
        if (!a.text(0).starts_with("tag:")) scriptError("expect count needs tag:NAME, got " + inQuotes(a.text(0)));
        const int32_t want = a.integer(1);
        const size_t n = world_.countWithTag(a.text(0).substr(4));
        expectation(static_cast<int64_t>(n) == want, a.text(1) + " active objects tagged " + a.text(0).substr(4),
                    std::to_string(n));
    });
}

}  // namespace rc
