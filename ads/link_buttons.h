// Two small button operations of the cross-promotion screens: open a link set
// on the button, and show a short toast.
#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace rc {

class GotoUrl : public Component {
    RC_COMPONENT(GotoUrl, Component)
    void GoTuUrl(const std::string& url);
    static void describe(Describe<GotoUrl>& d) { d.op("GoTuUrl", &GotoUrl::GoTuUrl); }
};

class ToastExample : public Component {
    RC_COMPONENT(ToastExample, Component)
    void Toast();
    static void describe(Describe<ToastExample>& d) { d.op("Toast", &ToastExample::Toast); }
};

}  // namespace rc
