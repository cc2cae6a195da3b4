// A one-line text entry.
#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/ui/selectable.h"

namespace rc {

class Text;

/// Holds the entered text and shows it on `textComponent`. The limit counts
/// characters (UTF-8 code points) and never cuts inside one.
class InputField : public Selectable {
    RC_COMPONENT(InputField, Selectable)
    std::string text;
    int32_t characterLimit = 0;  ///< 0 (or less): no limit
    Ref<Text> textComponent;     ///< where the text is shown, usually a child
    Signal<const std::string&> onValueChanged;  ///< after each change of `text`
    Signal<const std::string&> onEndEdit;       ///< when the player finishes an edit (a copy starts without these)

    /// Sets the text from code (also while hidden), cut to the limit; shows it and
    /// tells the value-changed listeners when it changed.
    void setText(std::string value);
    /// The player types `value` in place of the text and ends the edit: as setText,
    /// then the end-edit listeners. Only while usable(); false otherwise.
    bool typeText(std::string value);
    /// `value` cut to the limit.
    std::string limited(std::string value) const;

    /// A text from a file is held to the limit too, and shown.
    void awake() override;
    static void describe(Describe<InputField>& d);

private:
    void show();
};

}  // namespace rc
