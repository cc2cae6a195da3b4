#include "common/display.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace rc {

bool setShown(const Ref<GameObject>& o, bool on) {
    if (!o) return false;
    o->setActive(on);
    return true;
}

bool setText(const Ref<Text>& t, const std::string& s) {
    if (!t) return false;
    t->text = s;
    return true;
}

void setJoystickImages(World& w, bool on) {
    for (const char* tag : {"JoyStick1", "JoyStick2"})
        for (GameObject* o : w.findAllWithTag(tag))
            if (Image* img = o->getComponent<Image>()) img->setEnabled(on);
}

}  // namespace rc
