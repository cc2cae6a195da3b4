// Script lines, numbers and the number comparison rule.
#include "app/script_parser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rc {
namespace {

// An empty `words` list means the line must still be accepted and simply yield nothing, so blank
// lines and comments are not errors.
struct SplitCase {
    const char* line;
    std::vector<std::string> words;
};

// A quoted empty string still counts as a word: `type A ""` gives three words, the last one empty.
// A `#` starts a comment only where a new word would begin, so the one inside `MadIcons[4]/#1`
// stays in its word, as does one between quotes.
TEST(SplitWords, SplitsQuotesEscapesAndComments) {
    const SplitCase cases[] = {
        {"press Canvas/Play", {"press", "Canvas/Play"}},
        {"  \tframe   3 \r", {"frame", "3"}},
        {"expect text A \"two words\"", {"expect", "text", "A", "two words"}},
        {"type A \"\"", {"type", "A", ""}},
        {R"(type A "say \"hi\"")", {"type", "A", "say \"hi\""}},
        {R"(type A "back\\slash")", {"type", "A", "back\\slash"}},
        {R"(type A "a\nb")", {"type", "A", "a\\nb"}},  // only \" and \\ are escapes
        {"# a whole comment", {}},
        {"frame 2 # two frames", {"frame", "2"}},
        {"expect active @LevelManager.MadIcons[4]/#1", {"expect", "active", "@LevelManager.MadIcons[4]/#1"}},
        {"type A \"# not a comment\"", {"type", "A", "# not a comment"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> words;
        std::string error;
        // A refused line ends the whole test here, since comparing the words of a failed split
        // would say nothing.
        ASSERT_TRUE(splitWords(c.line, words, error)) << error;
        EXPECT_EQ(words, c.words);
    }
}

// The four lines cover a quote that is never closed, a last quote that is escaped and so closes
// nothing, text straight after a closing quote, and a quote opening in the middle of a bare word.
TEST(SplitWords, RefusesBrokenQuotes) {
    for (const char* line : {"type A \"open", "type A \"ends in escape\\\"", "type A \"x\"y", "type A ab\"c\""}) {
        SCOPED_TRACE(line);
        std::vector<std::string> words;
        std::string error;
        EXPECT_FALSE(splitWords(line, words, error));
        // The message must say where in the line the trouble is. Only the word "column" is
        // checked, not the number.
        EXPECT_NE(error.find("column"), std::string::npos) << error;
    }
}

TEST(ParseScript, KeepsLineNumbersAndNamesTheBadLine) {
    std::vector<ScriptLine> lines;
    int bad = 0;
    std::string error;
    ASSERT_TRUE(parseScript("# header\n\nload MainMenu\n  \nframe 2\n", lines, bad, error));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].line, 3);
    EXPECT_EQ(lines[1].line, 5);
    EXPECT_EQ(lines[1].words, (std::vector<std::string>{"frame", "2"}));

    EXPECT_FALSE(parseScript("frame\nexpect text A \"open\nframe\n", lines, bad, error));
    EXPECT_EQ(bad, 2);

    // A byte-order mark at the start is no part of the first command.
    ASSERT_TRUE(parseScript("\xEF\xBB\xBF" "frame 2\n", lines, bad, error));
    // `lines` is reused from the calls above, so a size of 1 also shows that a parse replaces
    // earlier results instead of adding to them.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"frame", "2"}));
}

// The whole text must be used up by the number: `1.5x`, `1,5` and a leading space are refused
// rather than read as far as they go. One leading plus is allowed, but `+-1` is not, and `1e999`
// is refused because it overflows a double.
TEST(ParseNumbers, AcceptsWholeFiniteNumbersOnly) {
    const std::pair<const char*, std::optional<double>> numbers[] = {
        {"3", 3.0}, {"-0.25", -0.25}, {"+2", 2.0}, {"1e-4", 1e-4}, {"37.9", 37.9},
        {"", std::nullopt}, {"abc", std::nullopt}, {"1.5x", std::nullopt}, {"1,5", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e999", std::nullopt}, {" 1", std::nullopt},
        {"+", std::nullopt}, {"+-1", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& [text, want] : numbers) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseNumber(text), want);
    }
    // 2147483647 is the largest int32_t, so one more must be refused rather than wrap to a
    // negative value. `3.0` and `1e2` are whole in value but not written as integers, and are
    // refused as well.
    const std::pair<const char*, std::optional<int32_t>> ints[] = {
        {"7", 7}, {"-12", -12}, {"2147483647", 2147483647}, {"2147483648", std::nullopt},
        {"3.0", std::nullopt}, {"1e2", std::nullopt}, {"", std::nullopt}, {"+-3", std::nullopt},
    };
    for (const auto& [text, want] : ints) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseInt(text), want);
    }
    // Comparing with the value, not just testing the optional, keeps a parsed `false` apart from
    // no result at all.
    EXPECT_EQ(parseBool("true"), true);
    EXPECT_EQ(parseBool("false"), false);
    EXPECT_EQ(parseBool("True"), std::nullopt);
    EXPECT_EQ(parseBool("1"), std::nullopt);
}

// The form is fixed at four, two and two digits with dashes, so `2026-1-01` fails for its missing
// zero. The day must also exist: 29 February is accepted in 2024, a leap year, and refused in
// 2026.
TEST(ParseDate, NeedsARealCalendarDay) {
    using namespace std::chrono;
    EXPECT_EQ(parseDate("2026-12-23"), year_month_day(year(2026), December, day(23)));
    EXPECT_EQ(parseDate("2024-02-29"), year_month_day(year(2024), February, day(29)));
    for (const char* bad : {"2026-02-29", "2026-13-01", "2026-00-10", "2026-1-01", "26-01-01", "2026/01/01", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(parseDate(bad), std::nullopt);
    }
}

// A gap has to fit both bounds, 0.001 and 0.1%. For 0.001 against 0.0001 the gap is 0.0009, which
// the absolute bound alone would let through, but 0.1% of 0.001 is only 0.000001, so the pair
// differs.
TEST(NumbersMatch, UsesTheSmallerOfAbsoluteAndRelativeTolerance) {
    struct Case {
        double expected, actual;
        bool equal;
    };
    const Case cases[] = {
        {0.001, 0.0001, false},  // 0.1% of 0.001 is far below the gap
        {0.0001, 0.001, false},
        {0.0001, 0.0001000001, true},
        {1.0, 1.001, true},      // exactly the absolute bound
        {1.0, 1.0011, false},
        {100.0, 100.001, true},  // 0.1% would allow 0.1; the 0.001 bound wins
        {100.0, 100.002, false},
        {0.5, 0.5004, true},     // 0.1% of 0.5 is 0.0005
        {0.5, 0.5006, false},
        {0.0, 0.0, true},
        {0.0, 1e-9, false},      // nothing is within 0.1% of zero
        {-37.9, -37.9f, true},   // a float field read back
        {-2.0, 2.0, false},
        // Infinity less anything is infinite: no tolerance may absorb it.
        {5.0, INFINITY, false},
        {INFINITY, 5.0, false},
        {INFINITY, INFINITY, true},
        {-INFINITY, INFINITY, false},
        {5.0, NAN, false},
        {NAN, NAN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.expected << " vs " << c.actual);
        // Two equal infinities and two NaNs must match, yet their difference is NaN and a NaN
        // never equals itself. Such pairs cannot be settled by the size of the gap.
        EXPECT_EQ(numbersMatch(c.expected, c.actual), c.equal);
    }
}

// A float has to be printed at float precision: 37.9f widened to double is about 37.9000015, and
// those extra digits must not show.
TEST(FormatNumber, PrintsFloatsShort) {
    EXPECT_EQ(formatNumber(0.25f), "0.25");
    EXPECT_EQ(formatNumber(37.9f), "37.9");
    EXPECT_EQ(formatNumber(3), "3");
    EXPECT_EQ(formatNumber(0.0001), "0.0001");
    EXPECT_EQ(formatNumber(-1e-9), "-1e-09");
    // Quoting escapes just the quote and the backslash, the same two escapes that splitWords
    // undoes, so a quoted text can be read back as one word.
    EXPECT_EQ(inQuotes("say \"hi\" \\"), R"("say \"hi\" \\")");
}

}  // namespace
}  // namespace rc
