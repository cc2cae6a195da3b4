// The briefing panel: types the level's mission statement, then shows the
// button that starts play.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class AudioSource;
class Text;

class MissonStatements : public Component {
    RC_COMPONENT(MissonStatements, Component)
    int32_t currentLevel = 0;
    /// Entry i: the statement of level i + 1.
    std::vector<std::string> missionStatements;
    float letterPause = 0.1f;
    Ref<Text> textcomp;
    Ref<AudioSource> tik;
    Ref<GameObject> Play_btn;

    void start() override;
    static void describe(Describe<MissonStatements>& d);
};

}  // namespace rc
