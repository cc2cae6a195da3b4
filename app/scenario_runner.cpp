/*
 * Runs a script against a World. run() parses the whole text first, then hands each line to
 * execute(), which finds the command in the table merged by the constructor and calls its handler
 * with the remaining words. Handlers call back into the runner to resolve references, advance
 * frames and count expectations. A script error travels as a ScriptError thrown by scriptError()
 * and caught in run(), so a handler can give up at any depth, while a failed expectation only
 * raises a counter. line_ has to be set before a line executes, because report() prints it.
 */
#include "app/scenario_runner.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "app/game.h"
#include "engine/core/world.h"

namespace rc {

void scriptError(std::string message) { throw ScriptError{std::move(message)}; }

namespace {

std::string joined(std::initializer_list<std::string_view> words, std::string_view sep) {
    std::string out;
    for (std::string_view w : words) out += (out.empty() ? "" : std::string(sep)) + std::string(w);
    return out;
}


}  // namespace

// ---- Args ----

void Args::expectCount(size_t min, size_t max) const {
    if (size() < min || size() > max) scriptError("wrong number of arguments; usage: " + usage_);
}

// text() does no bounds check, so a handler must call expectCount() before it reads word `i`. The
// same holds for the other readers below.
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

// Returns the script's own word, not the entry of `choices`, so the reference lives as long as the
// line's words.
const std::string& Args::choice(size_t i, std::initializer_list<std::string_view> choices) const {
    for (std::string_view c : choices)
        if (text(i) == c) return text(i);
    scriptError("expected one of " + joined(choices, ", ") + ", got " + inQuotes(text(i)));
}

// ---- the runner ----

ScenarioRunner::ScenarioRunner(World& world, std::string file, std::ostream& out)
    : world_(world), refs_(world), file_(std::move(file)), out_(out) {
    // The map's keys and values point into the table rows, so the tables must outlive the runner.
    // A name used twice, even in two different tables, is a programming mistake and not a
    // script's, hence logic_error.
    for (auto table : {coreCommands(), expectationCommands(), adAndNetworkCommands(), inputCommands()})
        for (const ScriptCommand& c : table)
            if (!commands_.emplace(c.name, &c).second)
                throw std::logic_error("two script commands named " + std::string(c.name));
}

void ScenarioRunner::expectation(bool ok, const std::string& expected, const std::string& got) {
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    report("expected " + expected + ", got " + got);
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

// On a fresh runner with no load pending, frames(3) loads scene 0, steps one frame inside the
// block and leaves two for the loop. With a load already pending, the loop runs all three.
// frames(0) leaves started_ unset, so a later call still does the loading.
void ScenarioRunner::frames(int64_t count) {
    if (!started_ && count > 0) {
        started_ = true;
        if (!world_.scenes().loadPending()) {
            const size_t mark = world_.log().dropped() + world_.log().lines().size();
            if (!world_.scenes().load(0)) scriptError("there is no scene 0 to start with: the build list is empty");
            stepFrame(world_);
            if (afterFrame_) afterFrame_();
            --count;
            // A true result from load() is not enough: the count is read only after a frame has
            // been stepped.
            if (world_.scenes().loadCount() == 0) scriptError(loadFailure(world_, "0", mark));
        }
    }
    for (int64_t i = 0; i < count; ++i) {
        stepFrame(world_);
        if (afterFrame_) afterFrame_();
    }
}

void ScenarioRunner::report(const std::string& message) {
    // Script words reach the terminal here: control bytes could clear or retitle it.
    constexpr size_t kWhole = std::numeric_limits<size_t>::max() / 2;
    out_ << Log::printable(file_, kWhole) << ":" << line_ << ": " << Log::printable(message, kWhole) << "\n";
}

// A syntax error on the last line keeps every command from running, because parsing finishes
// first. parseScript() writes line_ only when it fails, so report() then names the bad line.
int ScenarioRunner::run(std::string_view script) {
    std::vector<ScriptLine> lines;
    std::string error;
    int code = 0;
    if (!parseScript(script, lines, line_, error)) {
        report(error);
        code = 2;
    } else {
        try {
            for (const ScriptLine& l : lines) {
                line_ = l.line;
                if (l.words[0] == "quit") break;
                execute(l);
            }
        } catch (const ScriptError& e) {
            report(e.message);
            code = 2;
        }
    }
    // A script error keeps its 2 even when expectations failed before it. After `quit` the earlier
    // failures still count and give 1.
    if (code == 0 && failed_ > 0) code = 1;
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    return code;
}

// `expect text A B` is looked up as "expect text" and its arguments start at word 2; other
// commands start at word 1. w[0] exists because parseScript() drops lines without words.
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
    it->second->run(*this, Args(w, first, std::string(it->second->usage)));
}

ScenarioRunner::LogRange ScenarioRunner::unseenLog() const {
    // Lines dropped by the log's limit shift the kept list: count from the run's start.
    const auto& lines = world_.log().lines();
    const size_t dropped = world_.log().dropped();
    // With logMark_ at 120 and 50 lines dropped, the unseen part starts at index 70. With 150
    // dropped the marked lines are gone, and the test gives 0 where the unsigned subtraction would
    // wrap.
    const size_t from = logMark_ > dropped ? logMark_ - dropped : 0;
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end()};
}

void ScenarioRunner::markLogSeen() { logMark_ = world_.log().dropped() + world_.log().lines().size(); }

}  // namespace rc
