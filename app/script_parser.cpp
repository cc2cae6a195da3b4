/*
 * Turns script text into lists of words, and single words into typed values. parseScript() cuts
 * the text at newlines and passes each piece to splitWords(), a scanner with one branch for quoted
 * words and one for bare ones. The value readers accept a word whole or return nullopt, never a
 * partial result, and leave the error message to the caller. The last functions compare and print
 * values. Nothing here keeps state between calls.
 */
#include "app/script_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace rc {

namespace {

// '\r' counts as a space so that lines ending in CRLF do not carry it into their last word.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

/// `text` read whole as a T, with an optional leading '+'.
template <class T>
std::optional<T> readWhole(std::string_view text) {
    // std::from_chars takes a leading '-' but no '+', so the plus is removed here. Without the
    // second test "+-5" would read as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" stops the reader at the x and is refused because `end` falls short; a value out of T's
    // range is refused through `ec`.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

bool splitWords(std::string_view text, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    const size_t n = text.size();
    while (true) {
        while (i < n && isSpace(text[i])) ++i;
        if (i >= n || text[i] == '#') return true;
        std::string word;
        // A pair of quotes with nothing between them still reaches push_back, so a script can pass
        // an empty argument.
        if (text[i] == '"') {
            const size_t open = i++;
            bool closed = false;
            while (i < n) {
                const char c = text[i++];
                if (c == '"') { closed = true; break; }
                if (c == '\\' && i < n && (text[i] == '"' || text[i] == '\\')) {
                    word += text[i++];
                    continue;
                }
                word += c;
            }
            if (!closed) {
                error = "the quote opened at column " + std::to_string(open + 1) + " is never closed";
                return false;
            }
            if (i < n && !isSpace(text[i])) {
                error = "text glued to a closing quote at column " + std::to_string(i + 1) +
                        "; put a space after the quote or quote the whole argument";
                return false;
            }
        } else {
            while (i < n && !isSpace(text[i])) {
                if (text[i] == '"') {
                    error = "a quote inside a word at column " + std::to_string(i + 1) +
                            "; quote the whole argument instead";
                    return false;
                }
                word += text[i++];
            }
        }
        words.push_back(std::move(word));
    }
}

bool parseScript(std::string_view text, std::vector<ScriptLine>& lines, int& errorLine, std::string& error) {
    lines.clear();
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    size_t pos = 0;
    // With `<=`, text ending in a newline yields one more, empty line, which is dropped below.
    // Blank and comment lines are dropped too but still raise `number`, so reported lines match
    // the file. At the end of the text, pos becomes size + 1 and the loop stops.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        ScriptLine line{number, {}};
        if (!splitWords(text.substr(pos, end - pos), line.words, error)) {
            errorLine = number;
            return false;
        }
        if (!line.words.empty()) lines.push_back(std::move(line));
        pos = end + 1;
    }
    return true;
}

std::optional<double> parseNumber(std::string_view text) {
    auto v = readWhole<double>(text);
    // std::from_chars also reads "inf" and "nan", which scripts may not use as numbers.
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<int32_t> parseInt(std::string_view text) { return readWhole<int32_t>(text); }

std::optional<bool> parseBool(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<std::chrono::year_month_day> parseDate(std::string_view text) {
    // The length test comes first, so the fixed positions read here and in digits() exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto digits = [&](size_t from, size_t count) -> std::optional<int> {
        int v = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    auto y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (!y || !m || !d) return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year(*y), std::chrono::month(static_cast<unsigned>(*m)),
                                     std::chrono::day(static_cast<unsigned>(*d))};
    // Digits alone do not make a date: 2023-02-29 gets this far and is refused here.
    if (!date.ok()) return std::nullopt;
    return date;
}

bool numbersMatch(double expected, double actual) {
    // Infinity minus anything is infinite, which no tolerance may absorb.
    if (!std::isfinite(expected) || !std::isfinite(actual))
        return expected == actual || (std::isnan(expected) && std::isnan(actual));
    // Expecting 100 allows 0.001, expecting 0.5 allows 0.0005, and expecting 0 allows nothing but
    // 0. The margin follows the expected value, so swapping the arguments can change the answer.
    const double tolerance = std::min(0.001, 0.001 * std::fabs(expected));
    // A few units in the last place more, so that 100 and 100.001 (which differ by
    // 0.001 as written) are not parted by binary rounding.
    const double rounding = 8 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(expected), std::fabs(actual));
    return std::fabs(actual - expected) <= tolerance + rounding;
}

std::string formatNumber(double value) {
    char buf[512];
    // Plain decimals where they stay short; floats read from fields print as their
    // own shortest form, not as the double they widen to.
    const double size = std::fabs(value);
    // Zero is named separately because it lies below 1e-6 and would otherwise print in scientific
    // form.
    const auto format = size == 0 || (size >= 1e-6 && size < 1e15) ? std::chars_format::fixed
                                                                   : std::chars_format::scientific;
    // A field holding 0.1f widens to about 0.10000000149; it survives the round trip through
    // float, so it prints as 0.1.
    const float asFloat = static_cast<float>(value);
    auto r = static_cast<double>(asFloat) == value ? std::to_chars(buf, buf + sizeof buf, asFloat, format)
                                                   : std::to_chars(buf, buf + sizeof buf, value, format);
    return std::string(buf, r.ptr);
}

// Undoes the quoted branch of splitWords(): reading the result back as a word gives `text` again,
// provided it holds no newline.
std::string inQuotes(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace rc
