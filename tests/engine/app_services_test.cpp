/*
 * Tests which links AppServices accepts, how it logs refusals, and its quit, keep-awake,
 * reachability and toast state. Those tests use a recording opener, so no program is launched. The
 * SystemOpener tests go one step further: they run a small script in place of the desktop's opener
 * and read back what it was given, which needs the script to finish and be reaped first.
 */
#include "engine/services/app_services.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/services/log.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

class AppServicesTest : public ::testing::Test {
protected:
    AppServicesTest() {
        auto opener = std::make_unique<RecordingLinkOpener>();
        // The raw pointer is taken before the move, which empties opener. app then owns the
        // recorder, so this pointer is usable only while app lives.
        recorder = opener.get();
        app = std::make_unique<AppServices>(log, std::move(opener));
    }
    // Declared before app, so it is destroyed after the AppServices that was given it.
    Log log;
    RecordingLinkOpener* recorder = nullptr;
    std::unique_ptr<AppServices> app;
};

struct LinkCase {
    const char* name;
    std::string url;
    bool accepted;
};

// gtest finds this by argument-dependent lookup and prints a case by its name instead of the
// struct's bytes.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class OpenLinkTable : public AppServicesTest, public ::testing::WithParamInterface<LinkCase> {};

// Accepted links must reach the opener unchanged and log nothing; refused ones must leave the
// opener and lastOpened untouched and log exactly one line.
TEST_P(OpenLinkTable, AcceptsOnlyAllowedLinks) {
    const LinkCase& c = GetParam();
    EXPECT_EQ(app->openLink(c.url), c.accepted);
    if (c.accepted) {
        ASSERT_EQ(recorder->opened().size(), 1u);
        EXPECT_EQ(recorder->last(), c.url);
        EXPECT_EQ(app->lastOpened(), c.url);
        // The message is evaluated only on failure, so front() is not called on an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    } else {
        EXPECT_TRUE(recorder->opened().empty());
        EXPECT_EQ(app->lastOpened(), "");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("openLink refused")) << log.lines()[0].text;
        // The refused link is quoted on one line, control bytes escaped.
        EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos);
    }
}

// NulInside passes its length because a string built from the literal alone would stop at the NUL:
// 20 characters of link, the NUL and the x make 22. TooLong is 20 + 9000 = 9020 characters. The
// names become part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Urls, OpenLinkTable,
    ::testing::Values(
        LinkCase{"Http", "http://example.com", true},
        LinkCase{"Https", "https://play.google.com/store/apps/details?id=com.maker.game", true},
        LinkCase{"UppercaseHttps", "HTTPS://EXAMPLE.COM/Page", true},
        LinkCase{"MixedCaseHttp", "hTtP://example.com", true},
        LinkCase{"Market", "market://details?id=com.maker.robotcity", true},
        LinkCase{"MarketUppercase", "MARKET://details?id=x", true},
        LinkCase{"ItmsApps", "itms-apps://itunes.apple.com/app/id123456", true},
        LinkCase{"ShellCharactersStayInOneArgument", "https://example.com/?q=$(reboot);a=`id`&b='c'|d", true},
        LinkCase{"Javascript", "javascript:alert(1)", false},
        LinkCase{"JavascriptSlashes", "javascript://%0aalert(1)", false},
        LinkCase{"File", "file:///etc/passwd", false},
        LinkCase{"Data", "data:text/html,<script>alert(1)</script>", false},
        LinkCase{"Ftp", "ftp://example.com/file", false},
        LinkCase{"Intent", "intent://scan/#Intent;scheme=zxing;end", false},
        LinkCase{"HttpsWithNothingAfter", "https://", false}, LinkCase{"HttpsNoHost", "https:///path", false},
        LinkCase{"MarketWithNothingAfter", "market://", false}, LinkCase{"NoSlashes", "https:example.com", false},
        LinkCase{"Empty", "", false}, LinkCase{"LeadingSpace", " https://example.com", false},
        LinkCase{"TrailingSpace", "https://example.com ", false},
        LinkCase{"SpaceInside", "https://example.com/a b", false},
        LinkCase{"NewlineInside", "https://example.com/\nrm -rf /", false},
        LinkCase{"TabInside", "https://example.com/\tx", false},
        LinkCase{"NulInside", std::string("https://example.com/\0x", 22), false},
        LinkCase{"Delete", "https://example.com/\x7f", false},
        LinkCase{"LooksLikeAnOption", "-https://example.com", false}, LinkCase{"OptionOnly", "--help", false},
        LinkCase{"SchemeWithPrefix", "xhttps://example.com", false},
        LinkCase{"SchemeLookalike", "http-evil://example.com", false},
        LinkCase{"TooLong", "https://example.com/" + std::string(9000, 'a'), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppServicesTest, RefusalNamesTheLinkAndTheReason) {
    EXPECT_FALSE(app->openLink("ftp://example.com"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.contains("ftp://example.com"));
    EXPECT_TRUE(log.contains("not allowed"));
    EXPECT_EQ(AppServices::linkProblem("https://example.com"), "");
    EXPECT_NE(AppServices::linkProblem("https://"), "");
}

// A refused link between two accepted ones must change neither lastOpened nor the opener's list.
TEST_F(AppServicesTest, LastOpenedIsTheNewestAcceptedLink) {
    EXPECT_TRUE(app->openLink("https://a.example"));
    EXPECT_FALSE(app->openLink("file:///b"));
    EXPECT_EQ(app->lastOpened(), "https://a.example");
    EXPECT_TRUE(app->openLink("market://details?id=c"));
    EXPECT_EQ(app->lastOpened(), "market://details?id=c");
    EXPECT_EQ(recorder->opened(), (std::vector<std::string>{"https://a.example", "market://details?id=c"}));
}

TEST_F(AppServicesTest, DefaultOpenerOnlyRecords) {
    AppServices plain(log);
    EXPECT_TRUE(plain.openLink("https://example.com"));
    // The cast gives null if the default opener is of another class, and the ASSERT then stops
    // before it is used.
    auto* rec = dynamic_cast<RecordingLinkOpener*>(&plain.linkOpener());
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->last(), "https://example.com");
}

TEST_F(AppServicesTest, QuitKeepAwakeReachabilityAndToasts) {
    EXPECT_FALSE(app->quitRequested());
    app->quit();
    EXPECT_TRUE(app->quitRequested());

    EXPECT_FALSE(app->keepScreenAwake());
    app->setKeepScreenAwake(true);
    EXPECT_TRUE(app->keepScreenAwake());
    app->setKeepScreenAwake(false);
    EXPECT_FALSE(app->keepScreenAwake());

    EXPECT_TRUE(app->reachable());
    app->setReachable(false);
    EXPECT_FALSE(app->reachable());
    app->setReachable(true);
    EXPECT_TRUE(app->reachable());

    app->toast("Loading failed");
    app->toast("");
    EXPECT_EQ(app->toasts(), (std::vector<std::string>{"Loading failed", ""}));
    EXPECT_TRUE(log.lines().empty());
}

// ---------------------------------------------------------------------------
// SystemLinkOpener, with a stand-in for xdg-open.

class SystemOpener : public ::testing::Test {
protected:
    SystemOpener() {
        std::string pattern = (fs::temp_directory_path() / "rc_open_test_XXXXXX").string();
        // mkdtemp replaces the six X's in pattern itself, so the folder's path is read from it
        // afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        dir = pattern;
        helper = (dir / "fake-xdg-open").string();
        // The script writes its argument count and first argument to out.tmp, then renames that to
        // out, so a poll that sees out finds it complete. The temporary stream closes at the end
        // of this statement, before the script is made executable and run.
        std::ofstream(helper) << "#!/bin/sh\n"
                                 "printf '%s|%s' \"$#\" \"$1\" > \""
                              << (dir / "out.tmp").string() << "\"\nmv \"" << (dir / "out.tmp").string() << "\" \""
                              << (dir / "out").string() << "\"\n";
        ::chmod(helper.c_str(), 0755);
    }
    ~SystemOpener() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    /// Polls until the helper has written its output and has been reaped.
    bool waitForHelper(SystemLinkOpener& opener) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            // Both must hold: out shows that the script has written its result, and reap() giving
            // 0 is taken as no child left to collect.
            if (fs::exists(dir / "out") && opener.reap() == 0) return true;
            const timespec pause{0, 5'000'000};
            ::nanosleep(&pause, nullptr);
        }
        return false;
    }

    std::string output() {
        std::ifstream in(dir / "out");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
    std::string helper;
    Log log;
};

TEST_F(SystemOpener, PassesTheLinkAsOneArgumentWithoutAShellAndLeavesNoZombie) {
    auto opener = std::make_unique<SystemLinkOpener>(&log, helper);
    // Stays valid after the move below, because app takes over the same object and lives to the
    // end of the test.
    SystemLinkOpener& sys = *opener;
    AppServices app(log, std::move(opener));
    // A shell would expand this link and create the pwned file. ${IFS} takes the place of a space,
    // which openLink refuses.
    const std::string url = "https://example.com/?q=$(touch${IFS}" + (dir / "pwned").string() + ");x=`id`&y='z'";
    ASSERT_TRUE(app.openLink(url));
    ASSERT_TRUE(waitForHelper(sys));
    // The leading 1 is the script's argument count: the whole link arrived as a single argument.
    EXPECT_EQ(output(), "1|" + url);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_TRUE(log.lines().empty());
    // Nothing of ours is left unreaped.
    int status = 0;
    // -1 with ECHILD means the process has no children at all; one still running would give 0, and
    // a zombie its pid.
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(SystemOpener, AMissingHelperIsLoggedNotThrown) {
    SystemLinkOpener sys(&log, (dir / "no-such-helper").string());
    // A helper that cannot be started must end in a log line, with no exception and nothing left
    // to reap.
    sys.open("https://example.com");
    EXPECT_TRUE(log.contains("cannot start")) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_EQ(sys.reap(), 0u);
}

}  // namespace
}  // namespace rc
