// A story interlude in the middle of a level: once the kill count reaches its
// threshold the next wave wakes at once, the controls go, and 2 s later the
// story is typed on its panel, then its continue button is shown.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/reflection.h"

namespace rc {

class AudioSource;
class Text;

class Story : public Component {
    RC_COMPONENT(Story, Component)
    Ref<GameObject> story_canvas;
    Ref<Text> story_statement_text;
    Ref<AudioSource> tik;
    std::string missionStatements;
    int32_t story_start_on_enemies = 0;
    Ref<GameObject> new_enemies_on;
    Ref<GameObject> continuebtn;
    Ref<GameObject> Enemiestextoff;

private:
    float letterPause = 0.1f;
    bool check = false;
    bool check2 = false;

public:
    static constexpr double kToPanel = 2.0;

    void update() override;
    static void describe(Describe<Story>& d);

private:
    Routine tell();
};

}  // namespace rc
