/*
 * Steps through the parseJSON icon list in an endless routine, putting one icon on the button and
 * keeping its link for CrossPromotionClick.
 */
#include "ads/json_convert.h"

#include "ads/parse_json.h"
#include "engine/core/world.h"
#include "engine/services/app_services.h"
#include "engine/ui/image.h"

namespace rc {

void JsonConvert::start() { startRoutine(rotate()); }

Routine JsonConvert::rotate() {
    for (;;) {
        co_await wait(2.0);
        // count is an exposed field, so a negative value is treated as 0 before the cast.
        const auto i = static_cast<size_t>(count < 0 ? 0 : count);
        // An icon not decoded yet is tried again on the next turn.
        if (i >= parseJSON::icon.size() || i >= parseJSON::IconImages.size() || i >= parseJSON::link.size())
            continue;
        if (GameObject* button = world().findWithTag("CPButton"))
            if (auto* image = button->getComponent<Image>()) image->picture = parseJSON::IconImages[i];
        CurrenLink = parseJSON::link[i];
        // Wraps after the last icon: with three icons the turns go 0, 1, 2, 0.
        count = i + 1 == parseJSON::icon.size() ? 0 : static_cast<int32_t>(i + 1);
    }
}

void JsonConvert::CrossPromotionClick() {
    // CurrenLink starts out empty, so a press before the first icon appears does nothing.
    if (!CurrenLink.empty()) world().app().openLink(CurrenLink);
}

void JsonConvert::NAVIG(const std::string& name) { world().scenes().load(name); }

void JsonConvert::describe(Describe<JsonConvert>& d) {
    d.field("count", &JsonConvert::count)
        .field("CurrenLink", &JsonConvert::CurrenLink)
        .op("CrossPromotionClick", &JsonConvert::CrossPromotionClick)
        .op("NAVIG", &JsonConvert::NAVIG);
}

}  // namespace rc
