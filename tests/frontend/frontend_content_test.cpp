// The main-menu and character-selection scenes of content/: they load cleanly,
// every scene setting of the front-end components is wired, the dialogs start
// hidden and the arrays hold what the components index.
#include <set>

#include "game/game_registry.h"
#include "engine/scene/content_library.h"
#include "engine/store/store.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "flow/handler.h"
#include "flow/new_game_controller.h"
#include "frontend/animationsetting.h"
#include "frontend/exit_setting.h"
#include "frontend/hand_hints.h"
#include "frontend/handling.h"
#include "frontend/inapppurchase11.h"
#include "frontend/profile_picture.h"
#include "frontend/score_daily_rewards.h"
#include "kits/daily_rewards/daily_rewards.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

// Loads the scenes of content/ into a world and inspects the components that come out, so a lost
// reference shows up as a failure naming its component and field. A test calls open(), finds its
// component in the world and passes it to expectWired(), which walks the registered field list
// instead of a hand-kept one. Checks on values, list lengths and hidden panels follow. The world
// and the content library are shared by the helpers and the test body, and nothing can be looked
// up before open() has run its frames.
class FrontEndContentTest : public WorldTest {
protected:
    // Runs after `content` has been constructed, because members are initialised before the
    // constructor body, but before any test calls open().
    FrontEndContentTest() { registerAllTypes(); }
    void open(const std::string& scene) {
        // A failed ASSERT leaves only this helper and the test goes on. The ASSERT_TRUE on the
        // component found afterwards is what stops the test itself.
        ASSERT_TRUE(world.scenes().load(scene));
        frame(2);  // the load, then its first full frame
        // ADD_FAILURE does not return, so one run reports every content error of the scene.
        for (const ContentError& e : content.lastSceneErrors()) ADD_FAILURE() << e.text();
        ASSERT_EQ(world.scenes().activeScene(), scene);
    }
    /// Every object or component reference of `c` (array entries too) is set,
    /// except the fields the component fills itself.
    static void expectWired(const Component& c, const std::set<std::string>& ownFields = {}) {
        for (const FieldInfo& f : c.type().fields) {
            if (ownFields.count(f.name)) continue;
            const FieldKind k = f.valueKind();
            // For an array field valueKind() is the kind of its entries, so lists of references
            // pass this filter too, while numbers, strings and lists of them are skipped.
            if (k != FieldKind::Object && k != FieldKind::Component && k != FieldKind::Template) continue;
            const Value v = f.get(c);
            const ValueList single{v};
            // Both arms are const lvalues, so this binds without copying; `v` and `single` must
            // outlive the loop. A plain field becomes a list of one and is reported as [0]. An
            // empty array runs no iteration and passes, so lengths need checks of their own.
            const ValueList& entries = f.kind == FieldKind::Array ? std::get<ValueList>(v.data) : single;
            for (size_t i = 0; i < entries.size(); ++i) {
                const auto& d = entries[i].data;
                const bool set = std::visit(
                    [](const auto& x) {
                        using X = std::decay_t<decltype(x)>;
                        // The constexpr branch keeps the bool conversion away from alternatives
                        // that have none. A reference field holding any other alternative counts
                        // as not set.
                        if constexpr (std::is_same_v<X, Ref<GameObject>> || std::is_same_v<X, Ref<Component>> ||
                                      std::is_same_v<X, TemplateRef>)
                            return static_cast<bool>(x);
                        return false;
                    },
                    d);
                EXPECT_TRUE(set) << c.type().name << "." << f.name << "[" << i << "] is not set";
            }
        }
    }
    ContentLibrary content{world, RC_CONTENT_DIR};
};

TEST_F(FrontEndContentTest, MainMenuIsSceneZeroAndFullyWired) {
    EXPECT_EQ(world.scenes().buildList().at(0), "MainMenu");
    world.store().setInt("Name", 1);  // the make-profile panel stays as the file has it
    open("MainMenu");
    auto* menu = world.findComponent<Handling>();
    ASSERT_TRUE(menu);
    expectWired(*menu);
    EXPECT_FALSE(menu->rateLink.empty());
    EXPECT_FALSE(menu->moreAppsLink.empty());
    // The menu has already started by now, so this reads the music object it holds after start-up.
    EXPECT_EQ(menu->Volume->tag(), "sound");
    for (auto* panel : {&menu->RateUsPanel, &menu->RateExitPanel, &menu->ExitPanel, &menu->CPPanel, &menu->CP_Panel,
                        &menu->dailyrewarbtn, &menu->SettingPanel}) {
        SCOPED_TRACE((*panel)->name());
        EXPECT_FALSE((*panel)->activeSelf());
    }
    EXPECT_TRUE(menu->BackgroundImage->activeSelf());  // the menu opens under its loading cover

    auto* hero = world.findComponent<animationsetting>();
    ASSERT_TRUE(hero);
    expectWired(*hero);
    // The particle list sets the number of attacks. The other lists may be longer but not shorter:
    // with 3 particles, 4 delays pass and 2 fail.
    const size_t attacks = hero->special_attack_particle.size();
    EXPECT_GE(hero->particle_location.size(), attacks);
    EXPECT_GE(hero->particle_sounds.size(), attacks);
    EXPECT_GE(hero->special_attack_animation_name.size(), attacks);
    EXPECT_GE(hero->particle_delay.size(), attacks);
}

TEST_F(FrontEndContentTest, DialogsAndCalendarAreWired) {
    open("MainMenu");
    auto* menu = world.findComponent<Handling>();
    ASSERT_TRUE(menu);
    for (auto* panel : {&menu->RateUsPanel, &menu->RateExitPanel, &menu->ExitPanel}) {
        auto* dialog = (*panel)->getComponent<exit_setting>();
        ASSERT_TRUE(dialog) << (*panel)->name();
        expectWired(*dialog);
        // activeSelf() is the part's own flag, so a part left on fails here even though its closed
        // dialog hides it.
        for (auto* part : {&dialog->BG, &dialog->rate_us_text, &dialog->btns}) EXPECT_FALSE((*part)->activeSelf());
    }
    auto* calendar = menu->dailyrewarbtn->getComponent<ScoreDailyRewards>();
    ASSERT_TRUE(calendar);
    expectWired(*calendar);
    // Exactly one amount and one unit per calendar day; a longer list fails as well.
    EXPECT_EQ(calendar->prizeAmounts.size(), static_cast<size_t>(DailyRewards::kDays));
    EXPECT_EQ(calendar->prizeUnits.size(), static_cast<size_t>(DailyRewards::kDays));
}

TEST_F(FrontEndContentTest, ProfileHasSixPicturesAndTwentyCharacterNames) {
    open("MainMenu");
    auto* profile = world.findComponent<Profile_Picture>();
    ASSERT_TRUE(profile);
    // The three excluded fields point at the picture currently chosen and are filled by the
    // component.
    expectWired(*profile, {"Profile", "makeprofile", "editprofile"});
    EXPECT_EQ(profile->Profile_pics.size(), 6u);
    for (auto* list : {&profile->makeprofilepictures, &profile->editprofilepictures, &profile->profile_btn,
                       &profile->E_profile_btn})
        EXPECT_EQ(list->size(), 6u);
    for (const Ref<Text>* field : {&profile->EnterName, &profile->EnterName1}) {
        auto* input = (*field)->gameObject().getComponent<InputField>();
        ASSERT_TRUE(input);
        EXPECT_EQ(input->characterLimit, 20);
    }
    // Compares addresses: the input field and the text it edits must sit on one and the same
    // object.
    EXPECT_EQ(&profile->Input_field_Edit->gameObject(), &profile->EnterName1->gameObject());
    EXPECT_FALSE(profile->EditUserPanel->activeSelf());
    EXPECT_FALSE(profile->Cong_panel->activeSelf());
}

TEST_F(FrontEndContentTest, CharacterSelectionHoldsSixCharactersAndTheHints) {
    open("CharacterSelection");
    auto* shop = world.findComponent<inapppurchase11>();
    ASSERT_TRUE(shop);
    expectWired(*shop);
    EXPECT_EQ(shop->SceneName, "Loading");
    ASSERT_GE(shop->items.size(), 6u);
    // Measured against the real item count, not 6, so a seventh character also needs a seventh
    // info panel and price.
    EXPECT_GE(shop->Info_panel.size(), shop->items.size());
    EXPECT_GE(shop->Prices.size(), shop->items.size());
    EXPECT_EQ(shop->Prices[0], 0);
    std::set<std::string> names;
    for (auto& item : shop->items) names.insert(item->name());
    // The set drops duplicates: six items of which two share a name give 5 against 6.
    EXPECT_EQ(names.size(), shop->items.size());  // one ownership key each
    EXPECT_FALSE(shop->Buy_canvas->activeSelf());
    EXPECT_FALSE(shop->FreeCoinsPanelTrue->activeSelf());

    std::set<int32_t> stages;
    for (iap_hand_hint* hint : world.findComponents<iap_hand_hint>()) {
        expectWired(*hint);
        stages.insert(hint->stage());
        EXPECT_TRUE(hint->Hand_Image->parent()->getComponent<off_hand>());
    }
    // Equality demands each stage from 0 to 5 and no other. Two hints with the same stage collapse
    // into one entry and still pass.
    EXPECT_EQ(stages, (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
}

// The menu, the gameplay scene and the stunt scene each carry the two store pages;
// they are one game and one maker, so the links must agree.
TEST_F(FrontEndContentTest, EverySceneOpensTheSameRateAndMakerPages) {
    open("MainMenu");
    auto* menu = world.findComponent<Handling>();
    ASSERT_TRUE(menu);
    // Copied as strings, because the next open() replaces the scene that holds the menu.
    const std::string rate = menu->rateLink;
    const std::string maker = menu->moreAppsLink;

    open("GamePlay");
    auto* play = world.findComponent<NewGameController>();
    ASSERT_TRUE(play);
    EXPECT_EQ(play->RateLink, rate);
    EXPECT_EQ(play->MoreGamesLink, maker);

    open("Impssible");
    auto* stunt = world.findComponent<Handler>();
    ASSERT_TRUE(stunt);
    EXPECT_EQ(stunt->MoreGamesLink, maker);
}

}  // namespace
}  // namespace rc::test
