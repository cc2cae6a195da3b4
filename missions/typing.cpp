#include "missions/typing.h"

#include "engine/core/world.h"
#include "engine/media/audio_source.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

namespace rc {

Routine typeText(World& world, Ref<Text> display, Ref<AudioSource> tick, std::string text, double pause,
                 std::function<void()> done) {
    // Each letter is due at a fixed time from the start, so the frame a wait
    // overshoots by is not added up over a long text.
    double due = world.time().time;
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8::charBytes(text, i);
        if (display) display->text += text.substr(i, n);
        if (tick) tick->Play();
        // Four bytes of UTF-8 are a pair of 16-bit units: two letters' time.
        const int units = n == 4 ? 2 : 1;
        due += units * pause;
        co_await wait(due - world.time().time);
        i += n;
    }
    if (done) done();
}

}  // namespace rc
