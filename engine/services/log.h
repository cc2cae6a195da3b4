// The engine's log sink: an in-memory list of lines that tests read, with an
// optional echo to a stream.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

/// Severity of a log line.
enum class LogLevel { Info, Warning, Error };

/// "info", "warning" or "error".
std::string_view levelName(LogLevel level);

/// One line of the log: the text exactly as it was given.
struct LogLine {
    LogLevel level;
    std::string text;
};

/// Collects log lines. The newest `kKept` lines are always kept; older lines
/// are dropped (a few at a time) so a long run cannot grow without end.
/// Main thread only, like the rest of the engine.
class Log {
public:
    /// Lines always kept, counting back from the newest.
    static constexpr std::size_t kKept = 10'000;

    void info(std::string_view text) { add(LogLevel::Info, text); }
    void warning(std::string_view text) { add(LogLevel::Warning, text); }
    void error(std::string_view text) { add(LogLevel::Error, text); }
    void add(LogLevel level, std::string_view text);

    /// The kept lines, oldest first.
    const std::vector<LogLine>& lines() const { return lines_; }
    /// True when some kept line's text contains `part` (a substring match).
    bool contains(std::string_view part) const;
    /// Number of kept lines whose text contains `part`.
    std::size_t count(std::string_view part) const;
    /// Forgets the kept lines (the echo is unaffected).
    void clear();
    /// Lines dropped so far because the list was full.
    std::size_t dropped() const { return dropped_; }

    /// Also writes every new line's text, followed by a newline, to `echo`
    /// (nullptr: none, the default). The stream must outlive its use here.
    void setEcho(std::ostream* echo) { echo_ = echo; }
    std::ostream* echo() const { return echo_; }

    /// `text` made safe to quote inside one log line: control bytes written
    /// as \xNN, and cut to `max` bytes (with "...") when longer.
    static std::string printable(std::string_view text, std::size_t max = 200);

private:
    std::vector<LogLine> lines_;
    std::size_t dropped_ = 0;
    std::ostream* echo_ = nullptr;
};

}  // namespace rc
