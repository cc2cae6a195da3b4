/*
 * Turns raw key and pointer events into button presses, slider values, joystick drags, text edits
 * and one movement axis. A pointer press is resolved by hit and then controlOf, and the chosen
 * object stays in pressed_ until release, so moves and the final click refer to the control the
 * press began on. Keys go to the focused field if there is one; otherwise they are matched against
 * bindings_ and kept in held_, which moveAxis and steering read on demand. Buttons are looked up
 * afresh at each use, so the same key can reach different buttons as screens open and close.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/touch_joystick.h"
#include "engine/input/ui_layers.h"
#include "engine/scene/json_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/utf8.h"

namespace rc {

namespace {

bool shown(const Component* c) { return c && c->isActiveAndEnabled(); }

/// The control a press on `o` reaches: its own, else the nearest above it; a
/// joystick's knob (often a sibling drawn over it) belongs to its joystick.
GameObject* controlOf(const World& world, GameObject* o) {
    if (!o) return nullptr;
    for (TouchJoystick* j : world.findComponents<TouchJoystick>())
        if (j->knob.get() == o && j->isActiveAndEnabled()) return &j->gameObject();
    // Disabled controls are matched too, so a press on a disabled button stops there and does not
    // fall through to a control above it. The walk ends at the nearest canvas, after testing that
    // object itself, so a press on a nested canvas never reaches a control of the outer one.
    for (; o; o = o->parent()) {
        if (o->getComponent<Selectable>() || o->getComponent<TouchJoystick>()) return o;
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

// Decides what stops the pointer in hit. A shown image counts even with no control, while an
// element with neither, such as a bare text, lets the pointer through to what lies beneath.
bool takesPointer(const GameObject& o) {
    if (const Selectable* s = o.getComponent<Selectable>(); shown(s)) return true;
    if (const TouchJoystick* j = o.getComponent<TouchJoystick>(); shown(j)) return true;
    return shown(o.getComponent<Image>());
}

bool inView(const Button& b) {
    if (!b.usable()) return false;
    // A usable button can still sit under a switched-off canvas, where it is not drawn, so the
    // nearest canvas is checked as well.
    const Canvas* c = b.gameObject().getComponentInParent<Canvas>();
    return c && c->isActiveAndEnabled();
}

}  // namespace

Input& Input::of(World& world) { return world.service<Input>(); }

// ---- bindings ----

std::string Input::loadBindings(const std::string& path) {
    const std::filesystem::path p(path);
    nlohmann::json doc;
    ContentErrors errors;
    if (!readContentJson(p.parent_path(), p.filename().string(), doc, errors)) return errors.front().text();
    return applyBindings(doc, p.filename().string());
}

std::string Input::parseBindings(std::string_view text, const std::string& where) {
    nlohmann::json doc;
    ContentErrors errors;
    if (!parseContentJson(text, where, doc, errors)) return errors.front().text();
    return applyBindings(doc, where);
}

// Returns "" on success. Entries are gathered in a local list that replaces bindings_ only after
// the last one passes, so an error anywhere leaves the old bindings whole.
std::string Input::applyBindings(const nlohmann::json& doc, const std::string& where) {
    auto problem = [&](const std::string& path, const std::string& why) {
        return ContentError{where, path, why}.text();
    };
    if (!doc.is_object() || !doc.contains("keys") || !doc["keys"].is_array())
        return problem("/keys", "expected an array of key bindings");
    std::vector<KeyBinding> out;
    const auto& list = doc["keys"];
    for (size_t i = 0; i < list.size(); ++i) {
        // The path counts from 0: a bad axis in the second binding is reported at /keys/1/axis.
        const std::string at = "/keys/" + std::to_string(i);
        const auto& entry = list[i];
        if (!entry.is_object()) return problem(at, "expected an object");
        KeyBinding b;
        for (const auto& item : entry.items()) {
            // Named, not a structured binding: clang 14 lets no lambda capture one.
            const std::string& name = item.key();
            const auto& value = item.value();
            const std::string field = at + "/" + jsonPathToken(name);
            auto strings = [&](std::vector<std::string>& into) -> bool {
                if (!value.is_array()) return false;
                for (const auto& s : value) {
                    if (!s.is_string() || s.get<std::string>().empty()) return false;
                    into.push_back(s.get<std::string>());
                }
                return true;
            };
            if (name == "keys") {
                if (!strings(b.keys)) return problem(field, "expected an array of key names");
            } else if (name == "buttons") {
                if (!strings(b.buttons)) return problem(field, "expected an array of object names");
            } else if (name == "axis") {
                if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
                    return problem(field, "expected [x, y]");
                b.axis = {value[0].get<float>(), value[1].get<float>()};
                // A number such as 1e39 is valid JSON but too large for a float, and an infinite
                // axis would turn into NaN when moveAxis scales it.
                if (!std::isfinite(b.axis.x) || !std::isfinite(b.axis.y)) return problem(field, "expected finite numbers");
            } else {
                return problem(field, "unknown field (keys, axis or buttons)");
            }
        }
        if (b.keys.empty()) return problem(at + "/keys", "a binding needs at least one key");
        // An axis of [0, 0] counts as no axis, so such an entry is accepted only with buttons.
        if (b.buttons.empty() && b.axis == Vec2{0.f}) return problem(at, "a binding needs an axis or buttons");
        out.push_back(std::move(b));
    }
    bindings_ = std::move(out);
    return "";
}

// ---- keys ----

bool Input::keyDown(std::string_view key) {
    if (focused()) {
        // Typing owns the keys while a field has the focus.
        if (key == "Backspace") backspace();
        else if (key == "Return" || key == "Keypad Enter") submit();
        else if (key == "Escape") focus(nullptr);
        // Every key is taken here without entering held_, so typing a "w" neither moves the player
        // nor presses a button.
        return true;
    }
    bool known = false;
    for (const KeyBinding& b : bindings_)
        if (std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end()) known = true;
    if (!known) return false;
    if (std::find(held_.begin(), held_.end(), key) != held_.end()) return true;  // a repeat
    held_.emplace_back(key);
    // A key presses its button on the way down, unlike the pointer, which waits for the release.
    if (Button* b = buttonFor(key)) {
        b->pointerDown();
        b->press();
    }
    return true;
}

void Input::keyUp(std::string_view key) {
    const auto was = std::erase(held_, std::string(key));
    // Nothing was erased when keyDown did not record the key, because it was unbound or went to a
    // field; no button is let go then.
    if (!was) return;
    if (Button* b = buttonFor(key)) b->pointerUp();
}

// Searches in binding order, then in the order of names within a binding. A binding whose buttons
// are all out of view does not end the search, so a later one with the same key gets its turn.
Button* Input::buttonFor(std::string_view key) const {
    for (const KeyBinding& binding : bindings_) {
        if (std::find(binding.keys.begin(), binding.keys.end(), key) == binding.keys.end()) continue;
        for (const std::string& name : binding.buttons) {
            Button* found = nullptr;
            world_.forEachObject([&](GameObject& o) {
                if (o.name() == name)
                    if (Button* b = o.getComponent<Button>(); b && inView(*b)) found = b;
                return found == nullptr;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

// Resolves each key through buttonFor, so a label matches what the key does. If "Space" and "E" in
// one binding both reach the same button, only "Space" is listed.
std::vector<std::pair<const Button*, std::string>> Input::keyLabels() const {
    std::vector<std::pair<const Button*, std::string>> out;
    for (const KeyBinding& binding : bindings_)
        for (const std::string& key : binding.keys)
            if (const Button* b = buttonFor(key))
                if (std::none_of(out.begin(), out.end(), [&](const auto& e) { return e.first == b; }))
                    out.emplace_back(b, key);
    return out;
}

// Builds the whole list at each call; to label many buttons, call keyLabels once instead.
std::string Input::keyLabelFor(const Button& b) const {
    for (const auto& [button, key] : keyLabels())
        if (button == &b) return key;
    return "";
}

// ---- pointer ----

GameObject* Input::hit(Vec2 p) const {
    const auto layers = uiLayers(world_);
    // Layers run back to front, so the reverse walk meets the top-most element first.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if (it->rect.contains(p) && takesPointer(*it->object)) return it->object;
    return nullptr;
}

void Input::pointerDown(Vec2 p) {
    pointer_ = p;
    GameObject* top = hit(p);
    pressTarget(controlOf(world_, top), p);
}

// A null target, from empty space or a plain backdrop, still takes the focus away from the field
// being typed in.
void Input::pressTarget(GameObject* target, Vec2 p) {
    pressed_ = target;
    if (!target) {
        focus(nullptr);
        return;
    }
    if (InputField* field = target->getComponent<InputField>(); field && field->usable()) focus(field);
    else focus(nullptr);
    if (TouchJoystick* j = target->getComponent<TouchJoystick>(); shown(j)) {
        joystick_ = target;
        // The axis is set on the press itself, so touching off centre steers before the finger
        // moves.
        joystickAxis_ = j->drag(p, uiRectOf(world_, *target).value_or(UiRect{}).center());
    }
    // The slider jumps to the pressed point; dragSlider finds it through pressed_, which must
    // already be set.
    if (target->getComponent<Slider>()) dragSlider(p);
    if (Button* b = target->getComponent<Button>()) b->pointerDown();
}

void Input::dragSlider(Vec2 p) {
    GameObject* o = pressed_.get();
    Slider* s = o ? o->getComponent<Slider>() : nullptr;
    if (!s || !s->usable()) return;
    const UiRect r = uiRectOf(world_, *o).value_or(UiRect{});
    const float w = r.size().x;
    // With a left edge at 100 and a width of 200, a pointer at 150 gives 0.25, which is 2.5 on a
    // slider from 0 to 10. Beyond the ends the value stays at the limit, and a zero width gives
    // the minimum.
    const float t = w > 0.f ? std::clamp((p.x - r.min.x) / w, 0.f, 1.f) : 0.f;
    s->setValue(s->minValue + (s->maxValue - s->minValue) * t);
}

void Input::pointerMove(Vec2 p) {
    pointer_ = p;
    // If the joystick is hidden during a drag the axis drops to zero, but the drag goes on until
    // pointerUp, so held keys do not take over.
    if (GameObject* j = joystick_.get()) {
        if (TouchJoystick* tj = j->getComponent<TouchJoystick>(); shown(tj))
            joystickAxis_ = tj->drag(p, uiRectOf(world_, *j).value_or(UiRect{}).center());
        else joystickAxis_ = Vec2{0.f};
    }
    dragSlider(p);
}

void Input::pointerUp(Vec2 p) {
    pointer_ = p;
    GameObject* target = pressed_.get();
    // The press state is cleared before the button's press runs, so code reached from there sees
    // no press or joystick drag in progress.
    pressed_ = nullptr;
    if (GameObject* j = joystick_.get())
        if (TouchJoystick* tj = j->getComponent<TouchJoystick>()) tj->release();
    joystick_ = nullptr;
    joystickAxis_ = Vec2{0.f};
    if (!target) return;
    Button* held = target->getComponent<Button>();
    if (held) held->pointerUp();
    GameObject* top = hit(p);
    // A click lands when the finger leaves over the control it went down on.
    if (held && top && controlOf(world_, top) == target) held->press();
}

// ---- typing ----

InputField* Input::focused() const {
    // Checked at each call, so a field that is no longer usable stops receiving keys at once.
    GameObject* o = focused_.get();
    InputField* f = o ? o->getComponent<InputField>() : nullptr;
    return f && f->usable() ? f : nullptr;
}

void Input::focus(InputField* field) {
    InputField* before = focused();
    // Focusing the same field again does not end its edit.
    if (before == field) return;
    if (before) before->typeText(before->text);  // leaving a field ends its edit
    focused_ = field ? &field->gameObject() : nullptr;
}

void Input::typeText(std::string_view utf8) {
    if (InputField* f = focused()) f->setText(f->text + std::string(utf8));
}

void Input::backspace() {
    InputField* f = focused();
    if (!f || f->text.empty()) return;
    std::string t = f->text;
    size_t cut = 0;  // start of the last character, by the same count the limit uses
    // For "aé", three bytes, the starts are 0 and 1, so cut ends at 1 and "a" remains.
    for (size_t i = 0; i < t.size(); i += utf8::charBytes(t, i)) cut = i;
    t.resize(cut);
    f->setText(std::move(t));
}

// Ends the edit with the text unchanged; the field keeps the focus.
void Input::submit() {
    if (InputField* f = focused()) f->typeText(f->text);
}

// ---- movement ----

Vec2 Input::moveAxis() const {
    // A joystick drag overrides the keys even while its axis is zero.
    if (joystick_) return joystickAxis_;
    Vec2 sum{0.f};
    for (const KeyBinding& b : bindings_)
        for (const std::string& key : b.keys)
            if (std::find(held_.begin(), held_.end(), key) != held_.end()) {
                sum += b.axis;
                // Two held keys of one binding, such as "W" and "Up", add its axis once.
                break;
            }
    const float len = glm::length(sum);
    // Held (1, 0) and (0, 1) sum to length 1.41 and become about (0.71, 0.71), so diagonals are no
    // faster. Shorter sums stay as they are, which also avoids dividing by zero.
    return len > 1.f ? sum / len : sum;
}

// Stays true when opposite keys cancel out and moveAxis gives zero.
bool Input::steering() const {
    if (joystick_) return true;
    for (const KeyBinding& b : bindings_)
        if (b.axis != Vec2{0.f})
            for (const std::string& key : b.keys)
                if (std::find(held_.begin(), held_.end(), key) != held_.end()) return true;
    return false;
}

}  // namespace rc
