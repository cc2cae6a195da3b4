/*
 * Fills a scroll list with one button per entry of parseJSON::BackImageLink and opens the matching
 * link when a button is pressed. The two halves meet in the object name: start() names each copy
 * by its index, and ClickOnScrollView() reads that number back from the selected object and looks
 * it up in parseJSON::link. The lists are class-wide and read once while building, so they must be
 * filled before switchOnSliderList() first enables the component.
 */
#include "ads/json_scroll_handler.h"

#include "ads/feed_document.h"
#include "ads/parse_json.h"
#include "common/display.h"
#include "engine/core/world.h"
#include "engine/net/picture.h"
#include "engine/services/app_services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace rc {

namespace {

// Free space between neighbouring entries: with entries 200 wide, entry 2 starts at 2 * (200 + 10)
// = 420.
constexpr float kEntryGap = 10.f;

}  // namespace

void JsonScrollHandler::start() {
    if (!Button_instantiate || !ScrollViewContent) return;
    for (size_t i = 0; i < parseJSON::BackImageLink.size(); ++i) {
        GameObject& entry = world().instantiate(*Button_instantiate.root, ScrollViewContent.get());
        entry.setName(std::to_string(i));
        // Side by side along the content, in feed order.
        if (auto* place = entry.getComponent<RectTransform>())
            place->position.x = static_cast<float>(i) * (place->size.x + kEntryGap);
        // A picture of an earlier fetch may still be on its way: the entry shows the placeholder.
        SpriteRef picture = i < parseJSON::BackImages.size() ? parseJSON::BackImages[i]
                                                             : placeholderPicture(parseJSON::BackImageLink[i]);
        // The button's own image is preferred; without a button, or when it has none set, the
        // Image on the entry itself takes the picture.
        Button* button = entry.getComponent<Button>();
        Image* image = button && button->image ? button->image.get() : entry.getComponent<Image>();
        if (image) image->picture = std::move(picture);
        if (button) button->onClick.push_back({&gameObject(), "JsonScrollHandler", "ClickOnScrollView", {}});
    }
}

void JsonScrollHandler::ClickOnScrollView() {
    const GameObject* pressed = world().selectedObject();
    if (!pressed) return;
    const auto index = feedInteger(pressed->name());
    // The index is read as a 16-bit number, as the buttons are named.
    if (!index || *index < 0 || *index > 32767) return;
    // The list is read at press time and may be shorter than the index: 5 with 5 links opens
    // nothing.
    const auto i = static_cast<size_t>(*index);
    if (i < parseJSON::link.size()) world().app().openLink(parseJSON::link[i]);
}

void JsonScrollHandler::Hide_CP() {
    setShown(CP_Panel, false);
}

void switchOnSliderList(GameObject* holder) {
    if (!holder) return;
    if (auto* list = holder->getComponent<JsonScrollHandler>()) list->setEnabled(true);
}

void JsonScrollHandler::describe(Describe<JsonScrollHandler>& d) {
    d.field("ScrollViewContent", &JsonScrollHandler::ScrollViewContent)
        .field("Button_instantiate", &JsonScrollHandler::Button_instantiate)
        .field("CP_Panel", &JsonScrollHandler::CP_Panel)
        .op("ClickOnScrollView", &JsonScrollHandler::ClickOnScrollView)
        .op("Hide_CP", &JsonScrollHandler::Hide_CP);
}

}  // namespace rc
