// Content JSON is parsed through our own SAX sink rather than nlohmann's DOM
// parser so that nesting is bounded while reading (a 10,000-deep file stops at
// level 257, before anything deep is built) and so that a repeated key is an
// error instead of silently replacing the first value. Over-long strings are
// caught by a scan before parsing.
#include "engine/scene/json_reader.h"

#include <fstream>
#include <sstream>

#include "engine/services/log.h"

namespace rc {

using nlohmann::json;

std::string ContentError::text() const {
    std::string out = file;
    for (const std::string* part : {&where, &reason}) {
        if (part->empty()) continue;
        if (!out.empty()) out += ": ";
        out += *part;
    }
    // Names quoted from a file may hold anything; keep it one readable line.
    return Log::printable(out, 2000);
}

std::string jsonPathToken(std::string_view token) {
    std::string out;
    out.reserve(token.size());
    for (char c : token) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string contentPathProblem(std::string_view path) {
    if (path.empty()) return "empty path";
    if (path.find('\0') != std::string_view::npos) return "path contains a NUL character";
    const bool drive = path.size() >= 2 && path[1] == ':';
    if (path.front() == '/' || path.front() == '\\' || drive)
        return "absolute path '" + std::string(path) + "'; write it relative to the content folder";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..")
            return "path '" + std::string(path) + "' uses '..'; content files may only name files inside the content folder";
        start = end + 1;
    }
    return {};
}

namespace {

class GuardedSink {
public:
    explicit GuardedSink(json& root) : root_(root) {}

    bool null() { return put(json(nullptr)); }
    bool boolean(bool v) { return put(json(v)); }
    bool number_integer(json::number_integer_t v) { return put(json(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return put(json(v)); }
    bool number_float(json::number_float_t v, const json::string_t&) { return put(json(v)); }
    bool string(json::string_t& v) { return put(json(std::move(v))); }
    bool binary(json::binary_t&) { return fail("binary values are not allowed"); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(json::string_t& k) {
        json& top = *stack_.back();
        if (top.contains(k)) return fail("duplicate key '" + k + "'; each key may appear once");
        keys_.back() = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        std::string what = ex.what();
        const size_t column = what.find("column");
        const size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
        reason_ = colon == std::string::npos ? what : what.substr(colon + 2);
        errorByte_ = position;
        return false;
    }

    const std::string& reason() const { return reason_; }
    const std::string& where() const { return where_; }
    /// Byte offset just past the character that broke the syntax, or npos.
    size_t errorByte() const { return errorByte_; }

private:
    bool fail(std::string reason) {
        reason_ = std::move(reason);
        where_ = currentPath();
        if (where_.empty()) where_ = "/";
        return false;
    }
    // The slot the next value goes into, as a JSON path.
    std::string currentPath() const {
        std::string out;
        for (size_t i = 0; i < stack_.size(); ++i) {
            const json& level = *stack_[i];
            out += '/';
            if (level.is_object()) {
                out += jsonPathToken(keys_[i]);
            } else {
                const size_t n = level.size();
                out += std::to_string(i + 1 < stack_.size() && n > 0 ? n - 1 : n);
            }
        }
        return out;
    }
    json* place(json v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        json& slot = top[keys_.back()];
        slot = std::move(v);
        return &slot;
    }
    bool put(json v) {
        place(std::move(v));
        return true;
    }
    bool open(json container) {
        if (stack_.size() >= kMaxJsonDepth)
            return fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        // A child container is the last entry of its parent until it closes, and the
        // parent gets nothing new meanwhile, so this pointer stays valid.
        stack_.push_back(place(std::move(container)));
        keys_.emplace_back();
        return true;
    }
    bool close() {
        stack_.pop_back();
        keys_.pop_back();
        return true;
    }

    json& root_;
    std::vector<json*> stack_;
    std::vector<std::string> keys_;
    std::string reason_;
    std::string where_;
    size_t errorByte_ = std::string::npos;
};

std::string lineAndColumn(std::string_view text, size_t byteAfter) {
    const size_t at = std::min(byteAfter > 0 ? byteAfter - 1 : 0, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

// Finds an over-long string (or key) before the parser spends time copying it
// character by character. Raw length bounds the decoded one: escapes only shrink.
std::string overlongString(std::string_view text, size_t& at) {
    for (size_t i = text.find('"'); i != std::string_view::npos; i = text.find('"', i + 1)) {
        const size_t open = i;
        for (i = text.find_first_of("\"\\", i + 1); i != std::string_view::npos && text[i] == '\\';
             i = text.find_first_of("\"\\", i + 2)) {
        }
        const size_t length = (i == std::string_view::npos ? text.size() : i) - open - 1;
        if (length > kMaxJsonString) {
            at = open + 1;
            return "string of " + std::to_string(length) + " bytes is longer than the limit of " +
                   std::to_string(kMaxJsonString) + " bytes";
        }
        if (i == std::string_view::npos) break;
    }
    return {};
}

}  // namespace

bool parseContentJson(std::string_view text, const std::string& file, json& out, ContentErrors& errors) {
    size_t at = 0;
    if (std::string why = overlongString(text, at); !why.empty()) {
        errors.push_back({file, lineAndColumn(text, at), why});
        return false;
    }
    json parsed;
    GuardedSink sink(parsed);
    if (json::sax_parse(text, &sink)) {
        out = std::move(parsed);
        return true;
    }
    if (sink.errorByte() != std::string::npos)
        errors.push_back({file, lineAndColumn(text, sink.errorByte()), "not valid JSON: " + sink.reason()});
    else
        errors.push_back({file, sink.where(), sink.reason()});
    return false;
}

bool readContentJson(const std::filesystem::path& folder, const std::string& file, json& out,
                     ContentErrors& errors) {
    const std::filesystem::path full = folder / file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
        errors.push_back({file, "", "missing file (looked in the content folder)"});
        return false;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in.is_open()) {
        errors.push_back({file, "", "cannot be opened for reading"});
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return parseContentJson(buffer.view(), file, out, errors);
}

}  // namespace rc
