/*
 * Empties the class-wide lists of the store and publishes them, with the title, to scripts.
 * clearLists() drops the lists together because an index must mean the same game in each of them;
 * the title keeps its old value.
 */
#include "ads/parse_json.h"

namespace rc {

void parseJSON::clearLists() {
    icon.clear();
    link.clear();
    BackImageLink.clear();
    InterStitialLink.clear();
    GameName.clear();
    IconImages.clear();
    BackImages.clear();
    InterStitialImage.clear();
}

void parseJSON::describe(Describe<parseJSON>& d) {
    d.global("title", &parseJSON::title)
        .global("icon", &parseJSON::icon)
        .global("link", &parseJSON::link)
        .global("BackImageLink", &parseJSON::BackImageLink)
        .global("InterStitialLink", &parseJSON::InterStitialLink)
        .global("GameName", &parseJSON::GameName)
        .global("IconImages", &parseJSON::IconImages)
        .global("BackImages", &parseJSON::BackImages)
        .global("InterStitialImage", &parseJSON::InterStitialImage);
}

}  // namespace rc
