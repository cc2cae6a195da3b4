/*
 * Prepares the briefing when its panel starts: hides the button, looks up the text by the stored
 * level and hands it to the shared typing routine, whose last act brings the button back.
 */
#include "missions/misson_statements.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/media/audio_source.h"
#include "engine/store/store.h"
#include "engine/ui/text.h"
#include "ads/ad_calls.h"
#include "common/bounded.h"
#include "common/display.h"
#include "common/stored_keys.h"
#include "missions/typing.h"

namespace rc {

void MissonStatements::start() {
    World& w = world();
    requestBigBanner(w);
    setShown(Play_btn, false);
    // The index below is taken only from a positive level: level 3 reads entry 2, while 0 or less
    // gives -1 without a subtraction that could overflow.
    currentLevel = keys::CurrentLevel.read(w.store(), 1);
    textcomp = gameObject().getComponentInChildren<Text>();
    // A level without a statement types nothing and offers the button at once.
    const std::string* statement = entryAt(missionStatements, currentLevel > 0 ? currentLevel - 1 : -1);
    // Copied so that the callback holds the reference itself and not this component.
    Ref<GameObject> button = Play_btn;
    startRoutine(typeText(w, textcomp, tik, statement ? *statement : std::string(), letterPause,
                          [button] { setShown(button, true); }));
}

void MissonStatements::describe(Describe<MissonStatements>& d) {
    using M = MissonStatements;
    d.field("currentLevel", &M::currentLevel)
        .field("missionStatements", &M::missionStatements)
        .field("letterPause", &M::letterPause)
        .field("textcomp", &M::textcomp)
        .field("tik", &M::tik)
        .field("Play_btn", &M::Play_btn);
}

}  // namespace rc
