// A main menu's cross-promotion objects built in code, a real feed server on
// 127.0.0.1, and the class-wide feed values reset for every test.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ads_types.h"
#include "ads/call_for_data.h"
#include "ads/json_scroll_handler.h"
#include "ads/orvo_ads.h"
#include "ads/parse_json.h"
#include "engine/core/world.h"
#include "engine/net/web_requests.h"
#include "engine/services/app_services.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/common/http_test_server.h"
#include "tests/common/probe.h"

namespace rc::test {

inline constexpr const char* kOwnPackage = "com.robotcity.game";

class CrossPromoTest : public WorldTest {
protected:
    CrossPromoTest() {
        registerAdsTypes(TypeRegistry::instance());  // list buttons reach their handler by class name
        CallForData::Fetched = false;
        CallForData::InterstitialAdsCP = false;
        CallForData::Banner = CallForData::interstitial = CallForData::slider = 1;
        parseJSON::title.clear();
        parseJSON::clearLists();
        // Every request to the feed is counted, whatever it answers.
        server.server().set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++requests;
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    ~CrossPromoTest() override { parseJSON::clearLists(); }

    /// Game k's pictures are 10 + k wide and 1 (icon), 2 (slide) or 3 (full) high,
    /// so a picture tells which game and which list it came from.
    static nlohmann::json game(int k) {
        const std::string n = std::to_string(k);
        return {{"packagename", "com.maker.game" + n}, {"GameName", "Game " + n},
                {"linkofgame", "market://details?id=com.maker.game" + n},
                {"icon", "/p/icon" + n + ".png"}, {"image", "/p/slide" + n + ".png"},
                {"fullimage", "/p/full" + n + ".png"}};
    }
    static nlohmann::json own(nlohmann::json banner = "1", nlohmann::json interstitial = 1, nlohmann::json slider = "1") {
        return {{"packagename", kOwnPackage}, {"BannerAd", banner}, {"Interstitial", interstitial}, {"Slider", slider}};
    }
    /// Serves `games` (picture paths made absolute) at /games/getjson, and the pictures.
    static void serveFeed(HttpTestServer& on, nlohmann::json games) {
        for (auto& g : games)
            for (const char* key : {"icon", "image", "fullimage"})
                if (g.contains(key)) g[key] = on.url(g[key].get<std::string>());
        on.serve("/games/getjson", nlohmann::json{{"title", "More games"}, {"games", games}}.dump(), "application/json");
        for (int k = 0; k < 5; ++k) {
            const std::string n = std::to_string(k);
            on.serve("/p/icon" + n + ".png", makePng(10 + k, 1));
            on.serve("/p/slide" + n + ".png", makePng(10 + k, 2));
            on.serve("/p/full" + n + ".png", makePng(10 + k, 3));
        }
    }
    void serveFeed(nlohmann::json games) { serveFeed(server, std::move(games)); }
    /// The scene ends: every object goes, as on a scene load.
    void endScene() {
        std::vector<GameObject*> roots = world.roots();
        for (GameObject* o : roots) world.destroy(*o);
        frame();
    }

    /// The menu's objects, as the content places them.
    void buildMenu() {
        GameObject& canvas = world.createObject("Canvas");
        cpShort = &world.createObject("CPShort", &canvas);
        GameObject& icon = world.createObject("Icon", cpShort);
        icon.setTag("CPButton");
        icon.addComponent<Image>();
        cpShort->setActive(false);
        panel = &world.createObject("CP_Panel", &canvas);
        content = &world.createObject("Content", panel);
        panel->setActive(false);

        GameObject& entry = world.createAsset("SliderEntry");
        Image& entryImage = entry.addComponent<Image>();
        entry.addComponent<Button>().image = &entryImage;

        GameObject& handler = world.createObject("JSONHandler");
        list = &handler.addComponent<JsonScrollHandler>();
        list->ScrollViewContent = content;
        list->Button_instantiate = TemplateRef{&entry};
        list->CP_Panel = panel;
        list->setEnabled(false);

        buildCard();
        loader = &startLoader();
    }
    CallForData& startLoader() {
        CallForData& d = world.createObject("CrossPromotion").addComponent<CallForData>();
        d.CPShort = cpShort;
        d.CrossPromotionScroller = panel;
        d.JSONHandler = world.find("JSONHandler");
        d.CurrentAppPackageName = kOwnPackage;
        d.FeedUrl = feedUrl.empty() ? server.url("/games/getjson") : feedUrl;
        return d;
    }
    void buildCard() {
        GameObject& root = world.createObject("Interstitial");
        card = &root.addComponent<Orvo_Ads>();
        GameObject& cardPanel = world.createObject("Card", &root);
        card->MainImage = &world.createObject("MainImage", &cardPanel).addComponent<Image>();
        card->Name = &world.createObject("Name", &cardPanel).addComponent<Text>();
        card->interstitialPanel = &cardPanel;
        card->CrossButton = &world.createObject("CrossButton", &cardPanel);
        card->CrossButton->setActive(false);
        cardPanel.setActive(false);
    }
    /// Frames until all three chains are done (or a bound of frames ran out); they
    /// run side by side, so any of them may end last.
    int settleFeed() {
        return framesUntil(world, [] {
            return CallForData::InterstitialAdsCP && parseJSON::IconImages.size() == parseJSON::icon.size() &&
                   parseJSON::BackImages.size() == parseJSON::BackImageLink.size();
        });
    }
    /// Frames until `n` more log lines mention `text`.
    void settleLog(const std::string& text) {
        const size_t before = world.log().count(text);
        framesUntil(world, [&] { return world.log().count(text) > before; });
    }
    std::vector<std::string> entryNames() const {
        std::vector<std::string> out;
        for (GameObject* c : content->children()) out.push_back(c->name());
        return out;
    }

    HttpTestServer server;
    std::atomic<int> requests{0};
    std::string feedUrl;
    GameObject* cpShort = nullptr;
    GameObject* panel = nullptr;
    GameObject* content = nullptr;
    JsonScrollHandler* list = nullptr;
    CallForData* loader = nullptr;
    Orvo_Ads* card = nullptr;
};

}  // namespace rc::test
