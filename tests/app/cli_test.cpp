// The robotcity program as a tester runs it: exit codes, the save folder, the
// content check and the console on standard input.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

// Starts the built robotcity program through the shell for each check and compares its exit code
// and printed text. write() puts scripts and content into a scratch folder, play() forms the
// arguments, and run() feeds standard input and refills output, so the text must be checked before
// the next run replaces it. Runs within a test share the same home folder, which lets saved
// progress carry over between them but not between tests. A played script ends with 0 when it
// passes, 1 when an expectation fails and 2 when its input cannot be used.
const fs::path kContent = fs::path(RC_TEST_DATA_DIR) / "scenario_content";

/// A scratch folder that is removed afterwards; HOME points into it for every run.
class CliTest : public ::testing::Test {
protected:
    CliTest() {
        // The random suffix keeps tests running at the same time out of each other's folders.
        dir = fs::temp_directory_path() / ("robotcity-cli-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir / "home");
    }
    ~CliTest() override {
        std::error_code ec;
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the whole test program.
        fs::remove_all(dir, ec);
    }
    fs::path write(const std::string& name, const std::string& text) {
        fs::create_directories((dir / name).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the program reads it.
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    /// Runs robotcity with `args` (and `input` on stdin); returns the exit code.
    int run(const std::string& args, const std::string& input = "") {
        const fs::path in = write("stdin.txt", input);
        // XDG_DATA_HOME would take precedence over HOME and lead saves out of the scratch folder,
        // and without the two display variables the program falls back to the console. Error
        // output is merged because popen reads standard output alone. args is inserted as it is,
        // so callers quote their own paths.
        const std::string cmd = "env -u XDG_DATA_HOME -u DISPLAY -u WAYLAND_DISPLAY HOME='" + (dir / "home").string() + "' '" +
                                std::string(RC_ROBOTCITY_EXE) + "' " + args + " < '" + in.string() + "' 2>&1";
        output.clear();
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return -1;
        std::array<char, 4096> buf;
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) output.append(buf.data(), n);
        const int status = pclose(p);
        // The exit code is meaningful only after a normal exit; -1 stands for anything else,
        // including a command that could not be started.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string play(const fs::path& script, const std::string& extra = "") {
        return "play --content '" + kContent.string() + "' --script '" + script.string() + "' " + extra;
    }
    fs::path dir;
    std::string output;
};

TEST_F(CliTest, ASaveFolderKeepsTheStoreAndScriptsOtherwiseStartEmpty) {
    const fs::path writes = write("writes.scn", "prefs int Coins 7\nprefs string Player \"Robo\"\nframe\n");
    const fs::path reads = write("reads.scn", "expect prefs int Coins 7\nexpect prefs string Player Robo\n");
    const std::string save = "--save '" + (dir / "save").string() + "'";
    ASSERT_EQ(run(play(writes, save)), 0) << output;
    EXPECT_TRUE(fs::exists(dir / "save" / "save.db"));
    // A separate process reads the values back, so they can only have come from the save folder.
    EXPECT_EQ(run(play(reads, save)), 0) << output;
    EXPECT_EQ(output, "2 passed, 0 failed\n");

    // The same script without --save finds an empty store and fails at its first line, which the
    // message names as :1:.
    EXPECT_EQ(run(play(reads)), 1) << output;
    EXPECT_NE(output.find(":1: expected prefs int \"Coins\" 7, got no value"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(dir / "home" / ".local" / "share" / "robotcity")) << "a script without --save writes no file";
}

TEST_F(CliTest, UnusableInputIsAScriptErrorNamingIt) {
    EXPECT_EQ(run(play(dir / "missing.scn")), 2);
    EXPECT_NE(output.find("missing.scn:0: cannot read the script"), std::string::npos) << output;

    EXPECT_EQ(run(play(dir)), 2) << "a folder is no script";
    EXPECT_NE(output.find(":0: cannot read the script"), std::string::npos) << output;
    // An empty script is valid: with no expectations, nothing fails and both counts are 0.
    EXPECT_EQ(run(play(write("empty.scn", ""))), 0) << output;
    EXPECT_EQ(output, "0 passed, 0 failed\n");

    const fs::path ok = write("ok.scn", "frame\n");
    EXPECT_EQ(run("play --content '" + (dir / "nowhere").string() + "' --script '" + ok.string() + "'"), 2);
    EXPECT_NE(output.find("build.json is missing"), std::string::npos) << output;

    EXPECT_NE(run("play --speed 3"), 0);
    EXPECT_EQ(run("play --size 12 --script '" + ok.string() + "'"), 2);
    EXPECT_NE(output.find("--size wants WIDTHxHEIGHT"), std::string::npos) << output;
    EXPECT_EQ(run("play --after -1 --screenshot x.png --script '" + ok.string() + "'"), 2);
    EXPECT_NE(output.find("--after wants seconds"), std::string::npos) << output;
}

TEST_F(CliTest, NoSubcommandPlaysInTheConsoleWithoutADisplay) {
    EXPECT_EQ(run("--help"), 0);
    // With no display and no subcommand, the program takes its commands from standard input, and
    // quit ends it with 0.
    EXPECT_EQ(run("", "look\nquit\n"), 0) << output;
    EXPECT_NE(output.find("commands: look"), std::string::npos) << output;
}

TEST_F(CliTest, AnEmptyValueIsRefusedAndVersionAnswers) {
    const fs::path ok = write("ok.scn", "frame\n");
    // The literals are wrapped in std::string because a braced list in a range-for needs elements
    // of one type.
    for (const std::string& args : {"play --save '' --script '" + ok.string() + "'", std::string("play --script ''"),
                                    "play --content '' --script '" + ok.string() + "'", std::string("check --content ''")}) {
        SCOPED_TRACE(args);
        EXPECT_NE(run(args), 0) << output;
        EXPECT_NE(output.find("an empty value"), std::string::npos) << output;
    }
    EXPECT_EQ(run("--version"), 0) << output;
    // Only the leading name is compared, so a new version number does not break the test.
    EXPECT_EQ(output.rfind("robotcity ", 0), 0u) << output;
}

TEST_F(CliTest, TheStoresProblemsReachThePlayerAndAnUnusableSaveIsAnError) {
    const fs::path script = write("s.scn", "prefs int Coins 7\nexpect prefs int Coins 7\n");
    write("plain", "a file, not a folder");
    // Neither path can serve as a folder: one is a device, the other an ordinary file.
    for (const fs::path& save : {fs::path("/dev/null"), dir / "plain"}) {
        SCOPED_TRACE(save);
        EXPECT_EQ(run(play(script, "--save '" + save.string() + "'")), 2) << output;
        EXPECT_NE(output.find("cannot keep progress in '" + save.string() + "'"), std::string::npos) << output;
        EXPECT_NE(output.find("store: cannot open"), std::string::npos) << "the store's own reason: " << output;
    }
    write("damaged/save.db", "not a store at all, just some text long enough to be a file");
    // A damaged store does not stop the run: the old file is set aside as save.db.damaged-1, and
    // the script's value is written to and read from a new store.
    EXPECT_EQ(run(play(script, "--save '" + (dir / "damaged").string() + "'")), 0) << output;
    EXPECT_NE(output.find("was damaged"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(dir / "damaged" / "save.db.damaged-1"));
}

TEST_F(CliTest, ScriptErrorsShowControlBytesEscapedAndABomIsSkipped) {
    // The literal is split after the byte order mark because a hex escape takes in every hex digit
    // that follows, and the f of "frame" is one.
    const fs::path script = write("bom.scn", "\xEF\xBB\xBF" "frame\nload \"\x1b]0;owned\x07\"\n");
    EXPECT_EQ(run(play(script)), 2) << output;
    EXPECT_NE(output.find("bom.scn:2: scene '\\x1b]0;owned\\x07'"), std::string::npos) << output;
    // The raw escape byte must not reach the output, where a terminal would act on it instead of
    // showing it.
    EXPECT_EQ(output.find('\x1b'), std::string::npos) << output;
}

TEST_F(CliTest, CheckReportsTheContentsProblems) {
    EXPECT_EQ(run("check --content '" + kContent.string() + "'"), 0) << output;
    write("bad/build.json", R"({"scenes": ["Menu"]})");
    write("bad/scenes/Menu.json", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})");
    EXPECT_EQ(run("check --content '" + (dir / "bad").string() + "'"), 1);
    EXPECT_NE(output.find("scenes/Menu.json"), std::string::npos) << output;
    EXPECT_NE(output.find("NoSuchThing"), std::string::npos) << output;

    // The scene list is empty, so the problem reported can only come from ads.json.
    write("ads/build.json", R"({"scenes": []})");
    write("ads/ads.json", R"({"interstitial": "sometimes"})");
    EXPECT_EQ(run("check --content '" + (dir / "ads").string() + "'"), 1);
    EXPECT_NE(output.find("ads.json: "), std::string::npos) << output;
}

TEST_F(CliTest, TheConsoleKeepsProgressInTheUsersDataFolder) {
    ASSERT_EQ(run("play --content '" + kContent.string() + "'", "look\npress Play\nwait 0.5\nquit\n"), 0) << output;
    EXPECT_NE(output.find("panel Canvas\n"), std::string::npos) << output;
    EXPECT_NE(output.find("pressed Canvas/Play"), std::string::npos) << output;
    // Console play saves to the default folder without --save, unlike a script, which writes no
    // file unless given one.
    EXPECT_TRUE(fs::exists(dir / "home" / ".local" / "share" / "robotcity" / "save.db"));
}

}  // namespace
