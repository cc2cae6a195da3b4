// The content check: every problem of a folder, each once, with its place.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/scene/content_check.h"
#include "tests/common/probe.h"
#include "tests/common/scene_doubles.h"

namespace rc::test {
namespace {

// getline drops the newline, so a report that ends in one gives no empty last entry, and empty
// text gives an empty vector.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Probe::journal is a static pointer, so the fixture lends it its own journal. Had the check run a
// probe, the entry would land there, and the tests can ask that none did.
class ContentCheckTest : public ::testing::Test {
protected:
    ContentCheckTest() {
        registerSceneDoubles();
        Probe::journal = &journal;
    }
    // The journal dies with the fixture, so the shared pointer is cleared first and cannot dangle
    // into the next test.
    ~ContentCheckTest() override { Probe::journal = nullptr; }
    Journal journal;
};

TEST_F(ContentCheckTest, CleanFolderPassesSilently) {
    std::ostringstream out;
    EXPECT_EQ(checkContent(RC_TEST_DATA_DIR "/scenes/good", out), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(journal.lines.empty());  // nothing checked ever ran
}

TEST_F(ContentCheckTest, ReportsEveryProblemOnceWithItsPlace) {
    ContentDir dir;
    dir.write("build.json", R"({"scenes": ["Main", "Ghost"]})");
    dir.write("scenes/Main.json", R"({"objects": [
        {"name": "A", "template": "templates/broken.json"},
        {"name": "B", "template": "templates/broken.json"},
        {"name": "C", "components": [{"type": "Probe"}, {"type": "Nope"}]}]})");
    // Stray is not in build.json, yet its dangling reference is expected below: scene files
    // outside the build list are checked too.
    dir.write("scenes/Stray.json", R"({"objects": [{"name": "S", "components": [
        {"type": "Probe"}, {"type": "AllKinds", "fields": {"Panel": "Nope"}}]}]})");
    dir.write("templates/broken.json", R"({"name": "Broken", "components": [{"type": "Receiver", "fields": {"x": 1}}]})");
    dir.write("templates/fine/ok.json", R"({"name": "Ok", "components": [{"type": "Probe"}]})");
    dir.write("materials/bad.json", R"({"color": [2, 0, 0]})");
    dir.write("materials/notes.txt", "not content");

    std::ostringstream out;
    // The result is 1 although seven lines are reported, so it is a status and not a count.
    EXPECT_EQ(checkContent(dir.root().string(), out), 1);
    // Comparing the whole vector fixes the order and rules out extra lines. The broken template's
    // own fault appears once, before the scene that first uses it, while both objects using it get
    // a line. Nothing is expected for notes.txt.
    EXPECT_EQ(lines(out.str()),
              (std::vector<std::string>{
                  "build.json: /scenes/1: scene 'Ghost' has no file scenes/Ghost.json",
                  "templates/broken.json: /components/0/fields/x: unknown field 'x' of Receiver (it has none)",
                  "scenes/Main.json: /objects/0/template: template 'templates/broken.json' cannot be loaded",
                  "scenes/Main.json: /objects/1/template: template 'templates/broken.json' cannot be loaded",
                  "scenes/Main.json: /objects/2/components/1/type: unknown component 'Nope'",
                  "scenes/Stray.json: /objects/0/components/1/fields/Panel: dangling reference 'Nope': no object "
                  "named 'Nope'",
                  "materials/bad.json: /color: colour [2,0,0] has a part outside 0..1",
              }));
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(ContentCheckTest, MissingFolderIsAProblem) {
    ContentDir dir;
    std::ostringstream out;
    EXPECT_EQ(checkContent((dir.root() / "absent").string(), out), 1);
    ASSERT_EQ(lines(out.str()).size(), 1u);
    EXPECT_NE(out.str().find("does not exist"), std::string::npos);
}

}  // namespace
}  // namespace rc::test
