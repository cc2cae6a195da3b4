/*
 * Watches the shared kill count each frame and fires one interlude when it reaches the threshold.
 * Two flags split the work: check guards the start of the story and the hiding of controls, check2
 * the waking of the next wave. The story itself runs in a routine beside the fight.
 */
#include "missions/story.h"

#include "engine/core/world.h"
#include "engine/media/audio_source.h"
#include "engine/ui/text.h"
#include "common/display.h"
#include "flow/new_game_controller.h"
#include "forms/form_numbers.h"
#include "missions/typing.h"

namespace rc {

void Story::update() {
    // Reaching or passing the threshold: two kills between frames must not step
    // over it, or a level whose next wave never comes could not be won.
    if (NewGameController::Kill >= story_start_on_enemies && !check) {
        World& w = world();
        startRoutine(tell());
        setJoystickImages(w, false);
        setShown(Enemiestextoff, false);
        if (drivingCar()) setShown(w.findWithTag("CarCanvases"), false);
        check = true;
    }
    // check may have been set just above, so the wave wakes in the same frame as the trigger and
    // does not wait for the panel.
    if (check && !check2) {
        setShown(new_enemies_on, true);
        check2 = true;
    }
}

Routine Story::tell() {
    co_await wait(kToPanel);
    setShown(story_canvas, true);
    Ref<GameObject> button = continuebtn;
    // With the 0.1 s pause, 50 plain letters take 5 s, so the button comes about 7 s after the
    // threshold.
    co_await startRoutine(typeText(world(), story_statement_text, tik, missionStatements, letterPause,
                                   [button] { setShown(button, true); }));
}

void Story::describe(Describe<Story>& d) {
    using S = Story;
    d.field("story_canvas", &S::story_canvas)
        .field("story_statement_text", &S::story_statement_text)
        .field("tik", &S::tik)
        .field("missionStatements", &S::missionStatements)
        .field("story_start_on_enemies", &S::story_start_on_enemies)
        .field("new_enemies_on", &S::new_enemies_on)
        .field("continuebtn", &S::continuebtn)
        .field("Enemiestextoff", &S::Enemiestextoff)
        .field("letterPause", &S::letterPause)
        .field("check", &S::check)
        .field("check2", &S::check2);
}

}  // namespace rc
