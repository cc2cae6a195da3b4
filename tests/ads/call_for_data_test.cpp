// The feed loader against a real server: the three passes and the picture
// chains, the own entry and its switches, failures and what they leave behind.
#include <gtest/gtest.h>

#include "ads/cpon.h"
#include "tests/ads/cross_promo_fixture.h"

namespace rc::test {
namespace {

// A missing picture gives -1, so it shows up as a plain mismatch in the expectation and not as a
// null access.
int width(const SpriteRef& s) { return s ? s->width : -1; }
int height(const SpriteRef& s) { return s ? s->height : -1; }

// The own entry stands second in the feed and is left out of the lists, so game 2 is fourth in the
// feed but has index 2 in every list. The picture sizes tell what was loaded: the width names the
// game (11 for game 1, 12 for game 2) and the height the kind (1 icon, 2 slider, 3 full screen).
TEST_F(CrossPromoTest, ThreePassesFillAlignedListsAndTheChainsShowThePanels) {
    serveFeed({game(0), own("0", 0, "7"), game(1), game(2)});
    server.start();
    buildMenu();
    // One frame starts the loader; both panels must be hidden while the feed is still on its way.
    frame();
    EXPECT_FALSE(cpShort->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    settleFeed();

    ASSERT_TRUE(CallForData::Fetched);
    EXPECT_EQ(parseJSON::title, "More games");
    EXPECT_EQ(parseJSON::link.size(), 3u);
    // Index 2 is the third promoted game in every list.
    EXPECT_EQ(parseJSON::link[2], "market://details?id=com.maker.game2");
    EXPECT_EQ(parseJSON::GameName[2], "Game 2");
    EXPECT_EQ(parseJSON::icon[2], server.url("/p/icon2.png"));
    EXPECT_EQ(width(parseJSON::IconImages[2]), 12);
    EXPECT_EQ(height(parseJSON::IconImages[2]), 1);
    EXPECT_EQ(width(parseJSON::BackImages[2]), 12);
    EXPECT_EQ(height(parseJSON::BackImages[2]), 2);
    EXPECT_EQ(width(parseJSON::InterStitialImage[2]), 12);
    EXPECT_EQ(height(parseJSON::InterStitialImage[2]), 3);
    EXPECT_EQ(parseJSON::InterStitialImage[0]->pivot.x, 0.5f);
    // The own entry's switches: "0" and 0 both read as 0.
    EXPECT_EQ(CallForData::Banner, 0);
    EXPECT_EQ(CallForData::interstitial, 0);
    EXPECT_EQ(CallForData::slider, 7);
    EXPECT_TRUE(loader->BackImagesDone && loader->IconImagesDone && loader->InterstitialImagesDone);

    EXPECT_TRUE(cpShort->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(list->enabled());
    // The list is enabled only when its pictures are in, so it needs one more frame to build the
    // entries.
    frame();
    EXPECT_EQ(entryNames(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(width(content->child(1)->getComponent<Image>()->picture), 11);
    content->child(1)->getComponent<Button>()->press();
    EXPECT_EQ(world.app().lastOpened(), "market://details?id=com.maker.game1");
    // One request for the feed and three pictures for each of the three promoted games, ten in
    // all; none is made for the own entry.
    EXPECT_EQ(requests, 1 + 9);
}

TEST_F(CrossPromoTest, TheOwnEntryIsMatchedExactly) {
    struct Case {
        const char* name;
        nlohmann::json games;
        size_t promoted;
    };
    // A copy of the own entry whose package name differs in two capitals. It takes the pictures,
    // link and name of game 3, so it can pass through the loader like any promoted game.
    nlohmann::json otherCase = own();
    otherCase["packagename"] = "com.RobotCity.game";
    for (const char* key : {"icon", "image", "fullimage", "linkofgame", "GameName"}) otherCase[key] = game(3)[key];
    const Case cases[] = {
        // json::array: a single braced element is copied, not wrapped, by some compilers.
        {"only the own entry", nlohmann::json::array({own()}), 0},
        {"own name in another case is another game", {otherCase, game(0)}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags are class-wide and survive endScene; left set, they would make the loader show
        // the previous case's lists without a request.
        CallForData::Fetched = CallForData::InterstitialAdsCP = false;
        HttpTestServer feed;
        serveFeed(feed, c.games);
        feed.start();
        feedUrl = feed.url("/games/getjson");
        buildMenu();
        settleFeed();
        EXPECT_TRUE(CallForData::Fetched);
        EXPECT_TRUE(CallForData::InterstitialAdsCP) << "an empty chain ends at once";
        EXPECT_EQ(parseJSON::link.size(), c.promoted);
        EXPECT_EQ(parseJSON::InterStitialImage.size(), c.promoted);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_TRUE(cpShort->activeSelf());
        card->ShowInterstitial();
        // The panel must open for the two promoted games of the second case and stay closed for
        // none in the first.
        EXPECT_EQ(card->interstitialPanel->activeSelf(), c.promoted > 0)
            << "with no promoted game the card shows nothing";
        card->Cross();
        endScene();
    }
}

// An entry is left without one key, or with a switch that cannot be read, and the log must name
// its place in the feed. The paths count from zero, so /games/1 is the second entry. In none of
// the cases may the flags be set, since a set Fetched would keep later scenes from asking again.
TEST_F(CrossPromoTest, AnEntryThatBreaksThePassesStopsThemAndTheFeedIsAskedForAgain) {
    struct Case {
        const char* name;
        nlohmann::json games;
        const char* logged;
        bool sliderShown;  // the slider chain had started before the stop
        bool iconShown;
    };
    nlohmann::json noImage = game(1);
    noImage.erase("image");
    nlohmann::json noIcon = game(1);
    noIcon.erase("icon");
    nlohmann::json noName = game(1);
    noName.erase("packagename");
    const Case cases[] = {
        {"no image: the second pass stops", {game(0), noImage}, "/games/1: no \"image\"", true, false},
        {"no icon: the first pass stops", {game(0), noIcon}, "/games/1: no \"icon\"", false, false},
        {"no package name", nlohmann::json::array({noName}), "/games/0: no \"packagename\"", false, false},
        {"a switch that is no number", nlohmann::json::array({own("1", "yes")}), "/games/0/Interstitial: yes is not a decimal integer",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTestServer feed;
        serveFeed(feed, c.games);
        feed.start();
        feedUrl = feed.url("/games/getjson");
        buildMenu();
        settleLog("stops");
        // The slider chain may show its panel some frames after the stop is logged. Where no panel
        // is expected, the 60 frames run out first, which shows that it does not come late either.
        framesUntil(world, [&] { return panel->activeSelf(); }, 60);
        EXPECT_TRUE(world.log().contains(c.logged));
        EXPECT_FALSE(CallForData::Fetched);
        EXPECT_FALSE(CallForData::InterstitialAdsCP);
        EXPECT_EQ(panel->activeSelf(), c.sliderShown);
        EXPECT_EQ(cpShort->activeSelf(), c.iconShown);
        endScene();
    }
}

TEST_F(CrossPromoTest, AFailedFetchLogsHidesThePanelsAndTheNextSceneFetchesAgain) {
    server.start();  // nothing served: 404
    buildMenu();
    // Switched on by hand, so the check below proves that the failure hides it and not that it was
    // hidden from the start.
    cpShort->setActive(true);
    settleLog("ERROR: ");
    EXPECT_TRUE(world.log().contains("ERROR: HTTP/1.1 404"));
    EXPECT_FALSE(cpShort->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(CallForData::Fetched);
    // A second's worth of frames, to give a retry the time to show itself.
    frame(60);
    EXPECT_EQ(requests, 1) << "no retry within the scene";

    // A later scene: its CPon hides its object, and its loader asks again.
    GameObject& notice = world.createObject("MoreGames");
    world.createObject("CPon").addComponent<CPon>().CPon_ = &notice;
    startLoader();
    settleLog("ERROR: ");
    EXPECT_EQ(requests, 2);
    EXPECT_FALSE(notice.activeSelf());
}

TEST_F(CrossPromoTest, ALaterSceneAfterASuccessShowsEverythingAtOnceWithoutARequest) {
    serveFeed(nlohmann::json::array({game(0)}));
    server.start();
    buildMenu();
    settleFeed();
    const int asked = requests;
    // Both are hidden again to stand for the fresh panels of a later scene.
    cpShort->setActive(false);
    panel->setActive(false);
    GameObject& notice = world.createObject("MoreGames");
    notice.setActive(false);
    world.createObject("CPon").addComponent<CPon>().CPon_ = &notice;
    startLoader();
    // A single frame has to be enough, because the lists are still filled from the first load.
    frame();
    EXPECT_TRUE(cpShort->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(notice.activeSelf());
    // Gives a late request the time to reach the server before the count is compared.
    frame(30);
    EXPECT_EQ(requests, asked);
}

TEST_F(CrossPromoTest, ABadDocumentIsRefusedWithoutStallingTheFrames) {
    // 100,000 arrays inside one another: small in bytes, but deep enough to exhaust the stack of a
    // parser that recurses without a limit.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    const std::pair<std::string, const char*> cases[] = {
        {"{\"games\": [", "not valid JSON"},
        {"{\"games\": " + deep + "}", "nested deeper than"},
        {"[1, 2]", "expected an object at the top"},
        {"{\"games\": 3}", "/games: expected an array"},
    };
    for (const auto& [body, says] : cases) {
        SCOPED_TRACE(says);
        HttpTestServer feed;
        feed.serve("/games/getjson", body);
        feed.start();
        feedUrl = feed.url("/games/getjson");
        buildMenu();
        const char* text = says;  // clang 14 cannot capture a structured binding
        const int frames = framesUntil(world, [&] { return world.log().contains(text); });
        // At 60 frames a second, 600 frames are ten seconds; the refusal has to be logged before
        // that.
        EXPECT_LT(frames, 600);
        EXPECT_FALSE(CallForData::Fetched);
        endScene();
    }
}

}  // namespace
}  // namespace rc::test
