// Character selection: browse the heroes one at a time, buy those not owned
// with coins, choose one and start the level.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class Text;

class inapppurchase11 : public Component {
    RC_COMPONENT(inapppurchase11, Component)
    /// Character i: its model, its information panel and its price.
    std::vector<Ref<GameObject>> items;
    std::vector<Ref<GameObject>> Info_panel;
    std::vector<int32_t> Prices;
    Ref<Text> price;
    Ref<Text> select_txt;
    Ref<Text> TotalCoins;
    Ref<GameObject> Left_btn;
    Ref<GameObject> Right_btn;
    Ref<GameObject> BuyButton;
    Ref<GameObject> PlayButton;
    Ref<GameObject> ILock;
    Ref<GameObject> Buy_canvas;
    Ref<GameObject> FreeCoinsPanelTrue;
    std::string SceneName;
    /// The character shown now; 0 whenever the screen opens.
    int32_t currentItem = 0;
    /// The character bought last on this screen.
    int32_t BuyItem = 0;

    void start() override;
    void lateUpdate() override;

    void NextItem();
    void PreviousItem();
    void Buy();
    void Play();
    void WatchVideo();
    void Freecoinspanel();
    void HideFreecoins();
    void HideBuy();
    void back();
    static void describe(Describe<inapppurchase11>& d);

private:
    void browseTo(int32_t n);
    /// Ownership of character i; false for an index outside `items` or a missing model.
    bool owned(int32_t i) const;
};

}  // namespace rc
