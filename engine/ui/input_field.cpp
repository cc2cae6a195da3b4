/*
 * Keeps the entered text within its limit and mirrors it to the Text component. Edits from code
 * and from the player both pass through setText; awake applies the same limit and display but
 * emits nothing.
 */
#include "engine/ui/input_field.h"

#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

namespace rc {

std::string InputField::limited(std::string value) const {
    if (characterLimit > 0) value.resize(utf8::prefixBytes(value, static_cast<size_t>(characterLimit)));
    return value;
}

void InputField::show() {
    if (Text* t = textComponent.get()) t->text = text;
}

void InputField::setText(std::string value) {
    value = limited(std::move(value));
    // Compared after the cut: with limit 3 and text "abc", setting "abcd" is no change.
    const bool changed = value != text;
    text = std::move(value);
    show();
    if (!changed) return;
    const std::string now = text;  // a listener may change the text
    onValueChanged.emit(now);
}

bool InputField::typeText(std::string value) {
    if (!usable()) return false;
    setText(std::move(value));
    // Read back from `text`, as a value-changed listener may have replaced what was typed.
    const std::string now = text;
    onEndEdit.emit(now);
    return true;
}

void InputField::awake() {
    text = limited(std::move(text));
    show();
}

void InputField::describe(Describe<InputField>& d) {
    d.field("text", &InputField::text)
        .field("characterLimit", &InputField::characterLimit)
        .field("textComponent", &InputField::textComponent);
}

}  // namespace rc
