/*
 * Reads and changes single values on a scene object by looking up the component that holds them.
 * The reading functions return nothing when that component is absent; the changing ones return
 * false and put a sentence naming the object in `error`, which stays untouched on success. No
 * state is kept here: every call looks its component up afresh.
 */
#include "app/game_access.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/media/audio_source.h"
#include "engine/media/mesh_renderer.h"
#include "engine/physics/physics.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kits/character/third_person_controller.h"

namespace rc {

namespace {

std::string named(const GameObject& o) { return "'" + o.name() + "'"; }

/// The collider a forced contact uses on `o`: a trigger when it has one.
Collider* contactCollider(const GameObject& o) {
    auto all = o.getComponents<Collider>();
    for (Collider* c : all)
        if (c->isTrigger && c->isActiveAndEnabled()) return c;
    for (Collider* c : all)
        if (c->isActiveAndEnabled()) return c;
    // An inactive collider is still returned, so null is kept for an object with no collider at
    // all, which forceContact reports with a message of its own.
    return all.empty() ? nullptr : all.front();
}

}  // namespace

std::optional<std::string> shownText(const GameObject& o) {
    if (const Text* t = o.getComponent<Text>()) return t->text;
    return std::nullopt;
}

std::optional<float> fillAmount(const GameObject& o) {
    if (const Image* i = o.getComponent<Image>()) return i->fillAmount.get();
    return std::nullopt;
}

std::optional<Color> shownColor(const GameObject& o) {
    if (const Image* i = o.getComponent<Image>()) return i->color;
    if (const MeshRenderer* m = o.getComponent<MeshRenderer>()) return m->color;
    return std::nullopt;
}

std::optional<bool> audioPlaying(const GameObject& o) {
    if (const AudioSource* a = o.getComponent<AudioSource>()) return a->isPlaying();
    return std::nullopt;
}

bool setSliderValue(GameObject& o, float value, std::string& error) {
    Slider* s = o.getComponent<Slider>();
    if (!s) {
        error = named(o) + " has no Slider";
        return false;
    }
    s->setValue(value);
    return true;
}

bool typeInto(GameObject& o, const std::string& text, std::string& error) {
    if (InputField* f = o.getComponent<InputField>()) {
        // Typing into a hidden or locked field does nothing, like a press on a hidden button.
        f->typeText(text);
        // True means that a field was found, not that it accepted the text.
        return true;
    }
    if (Text* t = o.getComponent<Text>()) {
        t->text = text;
        return true;
    }
    error = named(o) + " has neither an InputField nor a Text";
    return false;
}

std::optional<float> currentHealth(const GameObject& o) {
    if (const auto* c = o.getComponent<ThirdPersonController>()) return c->currentHealth;
    return std::nullopt;
}

bool setCurrentHealth(GameObject& o, double value, std::string& error) {
    auto* c = o.getComponent<ThirdPersonController>();
    if (!c) {
        error = named(o) + " has no character controller";
        return false;
    }
    if (value <= 0) {
        c->setHealth(0);
        return true;
    }
    // The kit's set-health takes whole numbers: it handles the clamp and the dead
    // state, then the fraction is put back.
    const double whole = std::ceil(std::min(value, static_cast<double>(c->maxHealth)));
    // Rounding up keeps a small positive value from arriving as 0: with a maximum of 100, 0.4 is
    // passed as 1. The cap is the largest int32_t, because casting a bigger double would be
    // undefined.
    c->setHealth(static_cast<int32_t>(std::min(whole, 2147483647.0)));
    // This must follow setHealth, which was given the rounded number. The clamp is needed again
    // because `value` itself was never cut: 150 with a maximum of 100 is stored as 100.
    c->currentHealth = std::clamp(static_cast<float>(value), 0.f, c->maxHealth);
    return true;
}

bool forceContact(GameObject& a, GameObject& trigger, bool begin, std::string& error) {
    Collider* ca = contactCollider(a);
    Collider* cb = contactCollider(trigger);
    if (!ca || !cb) {
        // When both objects lack a collider, the message names `a`.
        error = named(ca ? trigger : a) + " has no collider";
        return false;
    }
    Physics& p = a.world().physics();
    if (begin ? p.forceContactBegin(*ca, *cb) : p.forceContactEnd(*ca, *cb)) return true;
    error = "no contact between " + named(a) + " and " + named(trigger) +
            ": both colliders must be enabled on active objects, and differ";
    return false;
}

}  // namespace rc
