// The display of the feed: the in-house card, the icon rotation, the slider
// list and CPon, over a store filled in code (the loader has its own tests),
// and the offline icon loader of level selection against a real server.
#include <gtest/gtest.h>

#include "ads/cpon.h"
#include "ads/json_convert.h"
#include "ads/json_offline.h"
#include "engine/net/picture.h"
#include "kits/ads/ad_sdk.h"
#include "tests/ads/cross_promo_fixture.h"

namespace rc::test {
namespace {

// Fills the class-wide lists directly, so the display can be tested in states that are hard to
// time with a real feed, such as links present while pictures are missing.
class CrossPromoDisplayTest : public CrossPromoTest {
protected:
    /// The store as a processed feed of `n` games leaves it; pictures `decoded` of them.
    static void fillStore(int n, int decoded) {
        // The lists are shared by all tests of the run; without this, entries would pile up behind
        // those of the test before.
        parseJSON::clearLists();
        for (int k = 0; k < n; ++k) {
            // Names count from 1 and indices from 0, so index 0 holds "Game 1", game1 and icon1.
            const std::string s = std::to_string(k + 1);
            parseJSON::link.push_back("market://details?id=game" + s);
            parseJSON::GameName.push_back("Game " + s);
            parseJSON::icon.push_back("http://feed/icon" + s);
            parseJSON::BackImageLink.push_back("http://feed/slide" + s);
            parseJSON::InterStitialLink.push_back("http://feed/full" + s);
        }
        // With decoded below n the picture lists are shorter than the link lists, as in the middle
        // of a download.
        for (int k = 0; k < decoded; ++k) addPictures(k);
    }
    // Appends to the lists, and k only goes into the names, so it has to be called with rising k
    // to keep the pictures in line with the links.
    static void addPictures(int k) {
        auto picture = [k](const char* kind) {
            auto p = std::make_shared<Sprite>();
            p->name = std::string(kind) + std::to_string(k + 1);
            p->width = p->height = 1;
            // One pixel of four channels, all at full value.
            p->pixels.assign(4, 255);
            return SpriteRef(p);
        };
        parseJSON::IconImages.push_back(picture("icon"));
        parseJSON::BackImages.push_back(picture("slide"));
        parseJSON::InterStitialImage.push_back(picture("full"));
    }
    std::string iconShown() {
        const SpriteRef& p = world.findWithTag("CPButton")->getComponent<Image>()->picture;
        return p ? p->name : "";
    }
};

TEST_F(CrossPromoDisplayTest, CardsWalkTheGamesInFeedOrderAndCountOnce) {
    fillStore(3, 3);
    CallForData::InterstitialAdsCP = true;
    buildCard();
    std::vector<std::string> shown;
    // Four calls for three games, so the last one has to start again at the first game.
    for (int call = 1; call <= 4; ++call) {
        card->ShowInterstitial();
        shown.push_back(card->Name->text);
        // "Game " is five characters, so substr(5) of "Game 2" is "2" and the name expected is
        // "full2".
        EXPECT_EQ(card->MainImage->picture->name, "full" + shown.back().substr(5));
        EXPECT_EQ(card->GameLink, "market://details?id=game" + shown.back().substr(5));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Game 1", "Game 2", "Game 3", "Game 1"}));
    EXPECT_EQ(AdSdk::of(world).cardShows(), 4);
}

TEST_F(CrossPromoDisplayTest, TheCloseButtonComesExactlyTwoSecondsAfterTheCardAndInstallWorksAtOnce) {
    fillStore(2, 2);
    CallForData::InterstitialAdsCP = true;
    buildCard();
    card->ShowInterstitial();
    // The world runs at 60 frames a second: 119 frames are just short of two seconds, and the next
    // one completes them.
    frame(119);  // 1.983 s
    EXPECT_FALSE(card->CrossButton->activeSelf());
    frame(1);  // 2.000 s
    EXPECT_TRUE(card->CrossButton->activeSelf());
    card->Cross();
    EXPECT_FALSE(card->interstitialPanel->activeSelf());

    card->ShowInterstitial();
    // Half a second in, so the close button is not there yet and InstallNow is tried without it.
    frame(30);
    card->InstallNow();
    EXPECT_EQ(world.app().lastOpened(), "market://details?id=game2");
    EXPECT_FALSE(card->interstitialPanel->activeSelf());
    // Takes the time to 2.5 seconds after the card was shown, past the moment its close button
    // would have come.
    frame(120);
    EXPECT_FALSE(card->CrossButton->activeSelf()) << "a closed card's timer is gone";
}

// All pictures are in the lists here, and InterstitialAdsCP is left unset: the card must go by the
// flag and not by what the lists hold.
TEST_F(CrossPromoDisplayTest, NoCardWithoutItsPictures) {
    fillStore(2, 2);
    buildCard();
    card->ShowInterstitial();  // pictures not all in yet
    EXPECT_FALSE(card->interstitialPanel->activeSelf());
    EXPECT_EQ(AdSdk::of(world).cardShows(), 0);
}

TEST_F(CrossPromoDisplayTest, TheIconRotatesEveryTwoSecondsAndAPressOpensTheGameOnShow) {
    fillStore(2, 2);
    buildMenu();
    JsonConvert& rotation = loader->gameObject().addComponent<JsonConvert>();
    // Has to be set before the first frame, in which the loader starts and decides whether to make
    // a request.
    CallForData::Fetched = true;  // the loader shows what the store holds, without a request
    frame();
    EXPECT_EQ(rotation.CurrenLink, "");
    std::vector<std::string> at;
    // Each step is 120 frames or two seconds, one turn of the rotation; with two games the third
    // turn is back at the first.
    for (int second = 2; second <= 6; second += 2) {
        frame(120);
        at.push_back(iconShown());
    }
    EXPECT_EQ(at, (std::vector<std::string>{"icon1", "icon2", "icon1"}));
    endScene();

    // The store is not filled again, because the lists and Fetched are class-wide and outlast the
    // scene.
    buildMenu();
    JsonConvert& again = loader->gameObject().addComponent<JsonConvert>();
    // One frame for the start and 300 for five seconds: game 1 came at 2 s, game 2 at 4 s, and the
    // next change is due at 6 s.
    frame(1 + 60 * 5);  // 5 s: game 2 on show
    again.CrossPromotionClick();
    EXPECT_EQ(world.app().lastOpened(), "market://details?id=game2");
}

TEST_F(CrossPromoDisplayTest, AnIconNotDecodedYetIsTriedAgainTwoSecondsLater) {
    fillStore(2, 0);
    buildMenu();
    JsonConvert& rotation = loader->gameObject().addComponent<JsonConvert>();
    CallForData::Fetched = true;
    frame(1 + 120);
    EXPECT_EQ(iconShown(), "");
    // The count must not move on a failed turn, or game 1 would be passed over once its picture
    // arrives.
    EXPECT_EQ(rotation.count, 0);
    addPictures(0);
    frame(120);
    EXPECT_EQ(iconShown(), "icon1");
    EXPECT_EQ(rotation.CurrenLink, "market://details?id=game1");
}

TEST_F(CrossPromoDisplayTest, SliderEntriesWithoutAPictureShowThePlaceholder) {
    // Three games but one picture: the list must still get three entries, made from the links and
    // not from the pictures.
    fillStore(3, 1);
    buildMenu();
    CallForData::Fetched = true;
    frame(2);
    // The names matter beyond the display: a press reads the index of the game to open from them.
    ASSERT_EQ(entryNames(), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(content->child(0)->getComponent<Image>()->picture->name, "slide1");
    EXPECT_TRUE(isPlaceholder(content->child(2)->getComponent<Image>()->picture));
    // A name that is not an index opens nothing.
    content->child(2)->setName("two");
    content->child(2)->getComponent<Button>()->press();
    EXPECT_EQ(world.app().lastOpened(), "");
    list->Hide_CP();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(CrossPromoDisplayTest, CPonShowsItsObjectOnlyAfterTheFeedWasLoaded) {
    for (bool fetched : {false, true}) {
        CallForData::Fetched = fetched;
        GameObject& notice = world.createObject("MoreGames");
        world.createObject("CPon").addComponent<CPon>().CPon_ = &notice;
        frame();
        EXPECT_EQ(notice.activeSelf(), fetched);
        // Removes this case's objects, so that the next pass has a fresh CPon that reads the flag
        // at its own start.
        endScene();
    }
}

// The level selection's icon: once, 1 s + download + 0.5 s per icon + 3 s after
// the start, and only when the network can be reached (now or 2 s later).
TEST_F(CrossPromoDisplayTest, TheOfflineLoaderShowsTheFirstIconOnceWhenTheNetworkIsThere) {
    server.serve("/offline/games.json",
                 nlohmann::json{{"title", "t"},
                                {"games", {{{"icon", server.url("/i0.png")}, {"linkofgame", "market://a"}},
                                           {{"icon", server.url("/i1.png")}, {"linkofgame", "market://b"}}}}}
                     .dump());
    // The sizes 7 and 8 tell the two icons apart when the one on show is checked.
    server.serve("/i0.png", makePng(7, 7));
    server.serve("/i1.png", makePng(8, 8));
    server.start();
    struct Case {
        const char* name;
        bool reachableAtStart, reachableLater;
        bool loads;
    };
    const Case cases[] = {
        {"reachable", true, true, true},
        {"reachable 2 s later", false, true, true},
        {"never reachable", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server and its counter are shared by the three cases, so each compares with the
        // count at its own start.
        const int asked = requests;
        world.app().setReachable(c.reachableAtStart);
        GameObject& icon = world.createObject("Icon");
        icon.setTag("CPButton");
        Image& image = icon.addComponent<Image>();
        JsonOffline& offline = world.createObject("CrossPromotion").addComponent<JsonOffline>();
        // Set before the first frame, so the address is in place when the loader starts.
        offline.OfflineUrl = server.url("/offline/games.json");
        // One second: after the first look at the network and before the second, so the change
        // below is seen only by the later one.
        frame(60);
        world.app().setReachable(c.reachableLater);
        // Two icons need 1 + 2 × 0.5 + 3 = 5 seconds plus the download, so a limit of 600 frames,
        // ten seconds, leaves room.
        framesUntil(world, [&] { return offline.countlocal == 1; }, 60 * 10);
        EXPECT_EQ(offline.DataLoaded, c.loads);
        if (c.loads) {
            ASSERT_TRUE(image.picture);
            EXPECT_EQ(image.picture->width, 7);
            // This loader makes its sprites with the pivot at 0, unlike the feed loader, whose
            // sprites have it at 0.5.
            EXPECT_EQ(image.picture->pivot.x, 0.f);
            EXPECT_EQ(offline.parsejson.images.size(), 2u);
            offline.CrossPromotionClick();
            EXPECT_EQ(world.app().lastOpened(), "market://a");
            // Three requests: the document and its two icons.
            EXPECT_EQ(requests, asked + 3);
        } else {
            EXPECT_FALSE(image.picture);
            // Without a network not even the document may be asked for.
            EXPECT_EQ(requests, asked);
        }
        endScene();
    }
}

}  // namespace
}  // namespace rc::test
