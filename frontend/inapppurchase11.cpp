/*
 * Drives a screen that shows one entry at a time and sells or starts the one in view. The index
 * currentItem ties the parallel lists together: NextItem and PreviousItem check the bounds and
 * browseTo swaps the visible entry. Ownership lives in the store under the model's object name, so
 * Buy writes it and owned reads it back on later visits. The visibility of select_txt doubles as
 * state, because lateUpdate derives the lock from it every frame. Play stores the chosen index
 * before it loads the next scene.
 */
#include "frontend/inapppurchase11.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/store/store.h"
#include "engine/ui/text.h"
#include "ads/ad_calls.h"
#include "common/display.h"
#include "common/saturating.h"
#include "common/bounded.h"

namespace rc {

namespace {

// Reports whether the entry existed, so callers can chain calls with || and stop at the first gap.
bool showEntry(const std::vector<Ref<GameObject>>& list, int32_t i, bool on) {
    GameObject* o = objectAt(list, i);
    if (o) o->setActive(on);
    return o != nullptr;
}

bool showTextObject(const Ref<Text>& t, bool on) {
    if (!t) return false;
    t->gameObject().setActive(on);
    return true;
}

}  // namespace

bool inapppurchase11::owned(int32_t i) const {
    // The key is the object's name, not its index: reordering the list keeps purchases, while
    // renaming a model object loses them.
    const GameObject* model = objectAt(items, i);
    return model && keys::ItemOwned.read(world().store(), model->name()) != 0;
}

// Entry 0 is granted on every opening, so there is always something owned to play. The other
// entries are not switched off here, so the scene has to supply them hidden.
void inapppurchase11::start() {
    currentItem = 0;
    if (!showEntry(items, 0, true) || !showEntry(Info_panel, 0, true)) return;
    if (!showTextObject(select_txt, true) || !showTextObject(price, false)) return;
    keys::ItemOwned.write(world().store(), objectAt(items, 0)->name(), 1);
    setShown(BuyButton, false);
}

void inapppurchase11::lateUpdate() {
    if (!setText(TotalCoins, std::to_string(keys::Score.read(world().store())))) return;
    // The select text is on exactly for owned entries, so the lock is simply its opposite.
    if (!select_txt || !setShown(ILock, !select_txt->gameObject().activeSelf())) return;
    // With three entries last is 2, so index 0 hides the left arrow and index 2 the right one. An
    // empty list gives -1 and hides both.
    const int32_t last = static_cast<int32_t>(items.size()) - 1;
    if (!setShown(Left_btn, currentItem != 0 && last >= 0)) return;
    setShown(Right_btn, currentItem != last && last >= 0);
}

void inapppurchase11::NextItem() {
    // The size is cast before 1 is subtracted, so an empty list compares against -1 instead of a
    // wrapped unsigned value.
    if (currentItem >= static_cast<int32_t>(items.size()) - 1) return;
    browseTo(currentItem + 1);
}

void inapppurchase11::PreviousItem() {
    if (currentItem <= 0) return;
    browseTo(currentItem - 1);
}

// Expects n to be a valid index, which both callers ensure. The old entry goes off before the new
// one comes on, so two models are not left showing together.
void inapppurchase11::browseTo(int32_t n) {
    const int32_t o = currentItem;
    currentItem = n;
    if (!showEntry(items, o, false) || !showEntry(Info_panel, o, false)) return;
    if (!showEntry(items, n, true) || !showEntry(Info_panel, n, true)) return;
    // Gives each model the same starting angle, whatever rotation it had when last shown.
    objectAt(items, n)->transform().setEulerAngles({0.f, 90.f, 0.f});
    if (owned(n)) {
        if (setShown(PlayButton, true) && setShown(BuyButton, false) && showTextObject(price, false))
            showTextObject(select_txt, true);
        return;
    }
    const int32_t* cost = entryAt(Prices, n);
    if (!setShown(BuyButton, true) || !setShown(PlayButton, false) || !cost || !showTextObject(price, true)) return;
    price->text = std::to_string(*cost);
    // Hiding this text is also what makes lateUpdate show the lock.
    showTextObject(select_txt, false);
}

// Relies on browseTo hiding the Buy button for owned entries, since ownership is not tested again
// here.
void inapppurchase11::Buy() {
    Store& store = world().store();
    const int32_t coins = keys::Score.read(store);
    const int32_t* cost = entryAt(Prices, currentItem);
    if (!cost) return;
    // Having exactly the price is enough: 500 coins buy a 500-coin entry and leave 0.
    if (coins < *cost) {
        setShown(Buy_canvas, true);
        return;
    }
    const GameObject* model = objectAt(items, currentItem);
    if (!model) return;
    keys::ItemOwned.write(store, model->name(), 1);
    // The subtraction runs in 64 bits and is clamped, so it cannot overflow: 1200 coins less a
    // price of 500 stores 700.
    keys::Score.write(store, clampToInt32(int64_t{keys::Score.read(store)} - *cost));
    if (!setShown(BuyButton, false) || !setShown(PlayButton, true)) return;
    // Play falls back on this index when the entry in view is not owned.
    BuyItem = currentItem;
    if (showTextObject(select_txt, true)) showTextObject(price, false);
}

void inapppurchase11::Play() {
    Store& store = world().store();
    keys::LevelKelvo.write(store, 0);
    // After buying entry 2 and browsing on to an unowned entry 3, Play starts with 2. With no
    // purchase on this visit BuyItem keeps its initial value, 0 by default.
    keys::CurrentItemInPlay.write(store, owned(currentItem) ? currentItem : BuyItem);
    world().scenes().load(SceneName);
}

void inapppurchase11::WatchVideo() {
    // The panels close only when the call reports success; otherwise they stay open for another
    // try.
    if (showRewardedVideo(world()) && setShown(Buy_canvas, false)) setShown(FreeCoinsPanelTrue, false);
}

void inapppurchase11::Freecoinspanel() { setShown(FreeCoinsPanelTrue, true); }
void inapppurchase11::HideFreecoins() { setShown(FreeCoinsPanelTrue, false); }
void inapppurchase11::HideBuy() { setShown(Buy_canvas, false); }
void inapppurchase11::back() { world().scenes().load("LoadingLevelManager"); }

void inapppurchase11::describe(Describe<inapppurchase11>& d) {
    d.field("items", &inapppurchase11::items)
        .field("Info_panel", &inapppurchase11::Info_panel)
        .field("Prices", &inapppurchase11::Prices)
        .field("price", &inapppurchase11::price)
        .field("select_txt", &inapppurchase11::select_txt)
        .field("TotalCoins", &inapppurchase11::TotalCoins)
        .field("Left_btn", &inapppurchase11::Left_btn)
        .field("Right_btn", &inapppurchase11::Right_btn)
        .field("BuyButton", &inapppurchase11::BuyButton)
        .field("PlayButton", &inapppurchase11::PlayButton)
        .field("ILock", &inapppurchase11::ILock)
        .field("Buy_canvas", &inapppurchase11::Buy_canvas)
        .field("FreeCoinsPanelTrue", &inapppurchase11::FreeCoinsPanelTrue)
        .field("SceneName", &inapppurchase11::SceneName)
        .field("currentItem", &inapppurchase11::currentItem)
        .field("BuyItem", &inapppurchase11::BuyItem)
        .op("NextItem", &inapppurchase11::NextItem)
        .op("PreviousItem", &inapppurchase11::PreviousItem)
        .op("Buy", &inapppurchase11::Buy)
        .op("Play", &inapppurchase11::Play)
        .op("WatchVideo", &inapppurchase11::WatchVideo)
        .op("Freecoinspanel", &inapppurchase11::Freecoinspanel)
        .op("HideFreecoins", &inapppurchase11::HideFreecoins)
        .op("HideBuy", &inapppurchase11::HideBuy)
        .op("back", &inapppurchase11::back);
}

}  // namespace rc
