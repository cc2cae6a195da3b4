/*
 * Checks a log that stores lines with their level, finds them by part of their text, copies them
 * to a stream on request and drops the oldest ones beyond a bound. Tests that need a log make
 * their own, so no lines carry over between them. The static printable() is tried on plain
 * strings, without a log.
 */
#include "engine/services/log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace rc {
namespace {

TEST(Log, KeepsEachLineWithItsLevelAndExactText) {
    Log log;
    log.info("hello");
    log.warning("careful: ");
    log.error("ERROR: it broke");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.lines()[0].text, "hello");
    EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[1].text, "careful: ");
    EXPECT_EQ(log.lines()[2].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[2].text, "ERROR: it broke");
}

TEST(Log, ContainsMatchesPartOfAnyLine) {
    Log log;
    log.info("the store was damaged");
    EXPECT_TRUE(log.contains("damaged"));
    EXPECT_TRUE(log.contains("the store was damaged"));
    EXPECT_FALSE(log.contains("crashed"));
    EXPECT_EQ(log.count("store"), 1u);
    log.clear();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(log.contains("damaged"));
}

TEST(Log, EchoesTextToTheStreamWhenSet) {
    Log log;
    std::ostringstream out;
    log.info("before");
    log.setEcho(&out);
    log.info("one");
    log.error("two");
    log.setEcho(nullptr);
    log.info("after");
    // The echo adds a line end but no level, and switching it does not affect what is kept: all
    // four lines are stored.
    EXPECT_EQ(out.str(), "one\ntwo\n");
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST(Log, StaysBoundedAndAlwaysKeepsTheNewestLines) {
    Log log;
    const int total = 25'000;
    for (int i = 0; i < total; ++i) {
        log.info("line " + std::to_string(i));
        // Until kKept lines have come in nothing may be dropped: after the third line, all three
        // must be there.
        ASSERT_GE(log.lines().size(), std::min<std::size_t>(i + 1, Log::kKept));
        // The log may run over kKept by up to a fifth, so the size varies between the two bounds.
        ASSERT_LE(log.lines().size(), Log::kKept + Log::kKept / 5);
    }
    const auto& lines = log.lines();
    EXPECT_EQ(lines.back().text, "line " + std::to_string(total - 1));
    // The newest kKept lines are all there, in order.
    const std::size_t first = lines.size() - Log::kKept;
    for (std::size_t i = 0; i < Log::kKept; ++i)
        ASSERT_EQ(lines[first + i].text, "line " + std::to_string(total - Log::kKept + i));
    // Each line is either still held or counted as dropped.
    EXPECT_EQ(log.dropped() + lines.size(), static_cast<std::size_t>(total));
}

TEST(Log, PrintableEscapesControlBytesAndShortens) {
    EXPECT_EQ(Log::printable("a\nb\x7f"), "a\\x0ab\\x7f");
    EXPECT_EQ(Log::printable("abcdef", 3), "abc...");
    // Bytes above 0x7f pass unescaped, so UTF-8 text stays readable.
    EXPECT_EQ(Log::printable("caf\xc3\xa9"), "caf\xc3\xa9");
}

}  // namespace
}  // namespace rc
