// Scenario script text: lines split into words, and the strict number, flag and
// date readers the commands share.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

/// One command line of a script: its 1-based line number and its words.
struct ScriptLine {
    int line = 0;
    std::vector<std::string> words;
};

/// Splits one line into words. Words are separated by spaces or tabs; a word
/// that starts with `"` runs to the closing `"` and may hold spaces, `\"` and
/// `\\`; a `#` at the start of a word (outside quotes) ends the line, so `/#1`
/// inside a reference is not a comment. False with `error` set on an
/// unterminated quote or a quote glued to other text.
bool splitWords(std::string_view text, std::vector<std::string>& words, std::string& error);

/// Every non-empty line of a script (a leading UTF-8 byte-order mark is
/// skipped). False on the first bad line, with its
/// number in `errorLine` and the reason in `error`.
bool parseScript(std::string_view text, std::vector<ScriptLine>& lines, int& errorLine, std::string& error);

/// A finite decimal number taking the whole text ("3", "-0.25", "1e-4").
std::optional<double> parseNumber(std::string_view text);
/// A whole number in the 32-bit range taking the whole text.
std::optional<int32_t> parseInt(std::string_view text);
/// Exactly "true" or "false".
std::optional<bool> parseBool(std::string_view text);
/// A valid calendar date written YYYY-MM-DD.
std::optional<std::chrono::year_month_day> parseDate(std::string_view text);

/// Numbers are equal when they differ by at most 0.001 or by at most 0.1% of
/// the expected value, whichever is smaller (so 0.0001 and 0.001 differ). A
/// non-finite value equals only the same non-finite value.
bool numbersMatch(double expected, double actual);

/// A number as the runner prints it: shortest text that reads back the same.
std::string formatNumber(double value);
/// A text in double quotes, with `"` and `\` escaped as a script would write them.
std::string inQuotes(std::string_view text);

}  // namespace rc
