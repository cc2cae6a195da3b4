// The player's input: pointer, keys, typing and the movement axis. The desktop
// window and the scenario runner feed the same calls, so everything a player can
// do in the window a script can do, through the same rules.
//
// Pointer: in canvas units of the 1280 x 720 reference, origin bottom-left. A
// press goes to the top-most UI element under the pointer (see uiLayers): a
// button clicks on release over the same button (as touch screens do), a slider
// follows the drag, an input field takes the focus for typing, a joystick turns
// the drag into the movement axis. An element without a control of its own
// passes the press to the nearest control above it (a button's label); a shown
// image with no control blocks what lies under it (a dialog's backdrop).
//
// Keys: bindings are data (content/input.json). A key either adds a direction to
// the movement axis while held, or presses the first button in view among those
// its binding names.
//
// Movement axis: the joystick's drag while one goes on, else the held keys'
// directions. The character controllers of the "Player" objects read it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace rc {

class World;
class GameObject;
class Button;
class InputField;

struct KeyBinding {
    std::vector<std::string> keys;     ///< key names as the window reports them ("W", "Up", "Space")
    Vec2 axis{0.f};                    ///< direction added while held (x right, y forward)
    std::vector<std::string> buttons;  ///< object names of buttons to press, first in view wins
};

class Input {
public:
    explicit Input(World& world) : world_(world) {}
    static Input& of(World& world);

    // ---- bindings ----
    /// Reads bindings from a JSON file; on a problem keeps what it had and returns
    /// "FILE: JSON path: reason".
    std::string loadBindings(const std::string& path);
    /// Same from text (`where` names it in errors).
    std::string parseBindings(std::string_view text, const std::string& where);
    const std::vector<KeyBinding>& bindings() const { return bindings_; }

    // ---- keys ----
    /// False when no binding names the key (nothing happens). While an input field
    /// has the focus, keys type instead: "Backspace", "Return" (ends the edit),
    /// "Escape" (leaves the field); the others do nothing.
    bool keyDown(std::string_view key);
    void keyUp(std::string_view key);
    /// The button the key presses now, or null.
    Button* buttonFor(std::string_view key) const;
    /// The first key that presses `b` now ("" when none): shown on the button.
    std::string keyLabelFor(const Button& b) const;
    /// Each button a key presses now, with that key (the first key for each).
    std::vector<std::pair<const Button*, std::string>> keyLabels() const;

    // ---- pointer ----
    void pointerDown(Vec2 p);
    void pointerMove(Vec2 p);
    void pointerUp(Vec2 p);
    /// A click: down and up at the same place.
    void click(Vec2 p) {
        pointerDown(p);
        pointerUp(p);
    }
    Vec2 pointer() const { return pointer_; }
    /// The object the pointer is pressing now (for the pressed look), else null.
    GameObject* pressed() const { return pressed_.get(); }
    /// The top-most element under `p` that takes the pointer, else null.
    GameObject* hit(Vec2 p) const;

    // ---- typing into the focused input field ----
    InputField* focused() const;
    void focus(InputField* field);
    /// Adds UTF-8 text at the end of the focused field's text.
    void typeText(std::string_view utf8);
    /// Removes the last character of the focused field.
    void backspace();
    /// Ends the edit of the focused field (its end-edit listeners hear it).
    void submit();

    // ---- movement ----
    /// The movement axis now, length at most 1.
    Vec2 moveAxis() const;
    /// True while a key or a joystick drag gives the axis.
    bool steering() const;

private:
    void pressTarget(GameObject* target, Vec2 p);
    void dragSlider(Vec2 p);

    World& world_;
    std::vector<KeyBinding> bindings_;
    std::vector<std::string> held_;
    Vec2 pointer_{0.f};
    Ref<GameObject> pressed_;  // element the press went to
    Ref<GameObject> joystick_;
    Vec2 joystickAxis_{0.f};
    Ref<GameObject> focused_;
};

}  // namespace rc
