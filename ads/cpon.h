// Shows an object only when the cross-promotion feed was loaded in this run.
#pragma once

#include "engine/core/reflection.h"

namespace rc {

class CPon : public Component {
    RC_COMPONENT(CPon, Component)
    Ref<GameObject> CPon_;
    void start() override;
    static void describe(Describe<CPon>& d) { d.field("CPon_", &CPon::CPon_); }
};

}  // namespace rc
