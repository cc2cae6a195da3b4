#include "engine/services/log.h"

#include <algorithm>

namespace rc {

namespace {
// Lines beyond kKept are dropped in chunks of this size, so that adding a
// line costs a constant amount on average.
constexpr std::size_t kDropChunk = 1'000;
}  // namespace

std::string_view levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::add(LogLevel level, std::string_view text) {
    try {
        if (lines_.size() >= Log::kKept + kDropChunk) {
            const std::size_t drop = lines_.size() - Log::kKept + 1;
            lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
            dropped_ += drop;
        }
        lines_.push_back(LogLine{level, std::string(text)});
        if (echo_) {
            echo_->write(text.data(), static_cast<std::streamsize>(text.size()));
            echo_->put('\n');
            echo_->flush();
        }
    } catch (...) {
        // Out of memory or a throwing stream: a log line is not worth a crash.
    }
}

bool Log::contains(std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

std::size_t Log::count(std::string_view part) const {
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text.find(part) != std::string::npos; }));
}

void Log::clear() { lines_.clear(); }

std::string Log::printable(std::string_view text, std::size_t max) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (char ch : text) {
        if (out.size() >= max) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace rc
