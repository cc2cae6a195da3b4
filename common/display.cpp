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
    // Hidden joysticks too: leaving a car switches the images on before the
    // robot's canvas is shown again.
    w.forEachObject(
        [on](GameObject& o) {
            if (o.tag() == "JoyStick1" || o.tag() == "JoyStick2")
                if (Image* img = o.getComponent<Image>()) img->setEnabled(on);
            return true;
        },
        false);
}

}  // namespace rc
