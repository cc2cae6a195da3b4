// The scenario runner: plays a script of commands and expectations against a
// running world, one line at a time.
//
// Each command and each expectation is one row of a table: its name ("press",
// "expect text", ...), its usage and its handler. A handler reads its words through
// Args, which turns a bad word into a script error naming the line; a script
// error stops the run (exit 2), a failed expectation is printed and the run
// goes on (exit 1 at the end).
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/references.h"
#include "app/script_parser.h"
#include "engine/services/log.h"

namespace rc {

class World;

/// A script error: the run stops here.
struct ScriptError {
    std::string message;
};

/// The words of one line after its command name, read strictly.
class Args {
public:
    Args(const std::vector<std::string>& words, size_t first, std::string usage)
        : words_(words), first_(first), usage_(std::move(usage)) {}
    size_t size() const { return words_.size() - first_; }
    /// Script error unless there are between `min` and `max` words.
    void expectCount(size_t min, size_t max) const;
    void expectCount(size_t n) const { expectCount(n, n); }
    const std::string& text(size_t i) const { return words_[first_ + i]; }
    double number(size_t i) const;
    int32_t integer(size_t i) const;
    bool flag(size_t i) const;
    /// The word, which must be one of `choices`.
    const std::string& choice(size_t i, std::initializer_list<std::string_view> choices) const;

private:
    const std::vector<std::string>& words_;
    size_t first_;
    std::string usage_;
};

class ScenarioRunner;

/// One row of a command table.
struct ScriptCommand {
    std::string_view name;   // "frame", or "expect text" for an expectation
    std::string_view usage;  // shown when the words are wrong
    void (*run)(ScenarioRunner&, const Args&);
};

/// The runner's tables, one per file: time, scenes, store and player actions;
/// expectations; the simulated ad SDK and the network.
std::span<const ScriptCommand> coreCommands();
std::span<const ScriptCommand> expectationCommands();
std::span<const ScriptCommand> adAndNetworkCommands();
std::span<const ScriptCommand> inputCommands();

/// Script error: the run stops with this message.
[[noreturn]] void scriptError(std::string message);

class ScenarioRunner {
public:
    /// Failed expectations and script errors are written to `out` as
    /// "FILE:LINE: ..." with `file` as given.
    ScenarioRunner(World& world, std::string file, std::ostream& out);

    /// Runs a whole script; prints the closing "N passed, M failed" and returns
    /// the exit code: 0 all passed, 1 an expectation failed, 2 a script error.
    int run(std::string_view script);

    /// Counts one expectation: on failure prints "FILE:LINE: expected ..., got ...".
    void expectation(bool ok, const std::string& expected, const std::string& got);

    World& world() { return world_; }
    /// The script file as given (relative folders in commands start from its folder).
    const std::string& file() const { return file_; }
    const References& refs() const { return refs_; }
    /// The object a reference names, or a script error.
    GameObject& object(std::string_view ref) const;
    /// The field or class-wide value a reference names, or a script error.
    FieldTarget field(std::string_view ref) const;
    /// Runs frames of 1/60 s; the first one loads scene 0 unless a load was asked for.
    void frames(int64_t count);
    /// Called after every frame the script runs (a window draws it).
    void setAfterFrame(std::function<void()> fn) { afterFrame_ = std::move(fn); }

    /// A scene load was asked for: the first frame must not load scene 0.
    void sceneRequested() { started_ = true; }

    using LogRange = std::pair<std::vector<LogLine>::const_iterator, std::vector<LogLine>::const_iterator>;
    /// Log lines not yet seen by an `expect log`.
    LogRange unseenLog() const;
    /// Marks every line so far as seen.
    void markLogSeen();

private:
    void execute(const ScriptLine& line);
    /// Prints "FILE:LINE: message" with control bytes escaped.
    void report(const std::string& message);

    World& world_;
    References refs_;
    std::string file_;
    std::ostream& out_;
    std::map<std::string_view, const ScriptCommand*, std::less<>> commands_;
    int line_ = 0;
    int passed_ = 0;
    int failed_ = 0;
    bool started_ = false;      // a frame has run or a load was requested
    size_t logMark_ = 0;        // log lines before it were seen by an earlier `expect log`
    std::function<void()> afterFrame_;
};

}  // namespace rc
