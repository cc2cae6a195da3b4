/*
 * Lets a player drive the game with typed commands. runConsole() opens scene "0", then reads one
 * line at a time and acts on it until quit, the end of input or a quit request from the game. Its
 * loop steps frames only for `wait`, so whatever a press starts that needs time goes on only
 * during a later wait. `press` and `type` both find their object through pick(), and a mistake is
 * answered with a message while the loop goes on.
 */
#include "app/console.h"

#include <iostream>
#include <map>
#include <vector>

#include "app/game.h"
#include "app/game_access.h"
#include "app/references.h"
#include "app/script_parser.h"
#include "engine/core/world.h"
#include "engine/services/app_services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace rc {

namespace {

// A panel is a canvas or an image directly below one; an image deeper down is treated as part of
// the panel around it.
bool isPanel(const GameObject& o) {
    if (o.getComponent<Canvas>()) return true;
    return o.getComponent<Image>() && o.parent() && o.parent()->getComponent<Canvas>();
}

bool shows(const Component* c) { return c && c->isActiveAndEnabled(); }

// Gives an empty string for an object with no visible button or text, which look() takes as
// nothing to print.
std::string lineFor(const GameObject& o) {
    const std::string path = References::pathOf(o);
    if (const Button* b = o.getComponent<Button>(); shows(b)) {
        std::string line = "button " + path;
        if (const Text* label = o.getComponentInChildren<Text>(); shows(label)) line += " " + inQuotes(label->text);
        return line + (b->interactable ? " (interactable)" : " (not interactable)");
    }
    // A text directly below a button is left out, because the button's line already carries its
    // label.
    if (const Text* t = o.getComponent<Text>(); shows(t) && !(o.parent() && o.parent()->getComponent<Button>()))
        return "text " + path + " " + inQuotes(t->text);
    return "";
}

/// The object NAME names: a reference (path, @, :Type, tag:) or a unique name.
GameObject* pick(const World& world, const std::string& name, std::string& message) {
    if (name.find('/') != std::string::npos || name.starts_with('@') || name.starts_with(':') ||
        name.starts_with("tag:")) {
        RefProblem problem;
        GameObject* o = References(world).object(name, problem);
        if (!o) message = problem.message;
        return o;
    }
    // Active objects are searched first, so one active "Play" is chosen even if two hidden objects
    // share the name. The second pass takes in hidden objects and runs only when no active one
    // matched. Several matches within a pass are refused with their paths, since picking one would
    // be arbitrary.
    for (bool activeOnly : {true, false}) {
        std::vector<GameObject*> found;
        world.forEachObject(
            [&](GameObject& o) {
                if (o.name() == name) found.push_back(&o);
                return true;
            },
            activeOnly);
        if (found.size() == 1) return found.front();
        if (found.size() > 1) {
            message = "'" + name + "' is ambiguous; use one of:";
            for (GameObject* o : found) message += " " + References::pathOf(*o);
            return nullptr;
        }
    }
    message = "no object named '" + name + "'";
    return nullptr;
}

void press(World& world, const std::string& name, std::ostream& out) {
    std::string message;
    GameObject* o = pick(world, name, message);
    if (!o) {
        out << message << "\n";
        return;
    }
    Button* b = o->getComponent<Button>();
    if (!b) out << References::pathOf(*o) << " is not a button\n";
    else if (b->press()) out << "pressed " << References::pathOf(*o) << "\n";
    else out << References::pathOf(*o) << " did not react (hidden or not interactable)\n";
}

}  // namespace

// Collects everything in one walk and prints afterwards, because lines must be grouped under their
// panel whatever order the walk meets them in. Lines outside any panel come last, without
// indentation.
std::string look(World& world) {
    std::string out = "scene " + (world.scenes().activeScene().empty() ? std::string("(none)")
                                                                        : world.scenes().activeScene()) + "\n";
    std::vector<const GameObject*> panels;
    std::map<const GameObject*, std::vector<std::string>> lines;  // null: outside every panel
    world.forEachObject([&](GameObject& o) {
        if (isPanel(o)) panels.push_back(&o);
        std::string line = lineFor(o);
        if (line.empty()) return true;
        const GameObject* owner = nullptr;
        // The search starts at the object itself and stops at the nearest panel, so a line inside
        // nested panels is printed once, under the inner one.
        for (const GameObject* p = &o; p && !owner; p = p->parent())
            if (isPanel(*p)) owner = p;
        lines[owner].push_back(std::move(line));
        return true;
    });
    for (const GameObject* p : panels) {
        out += "panel " + References::pathOf(*p) + "\n";
        // For a panel that owns no lines, lines[p] gives an empty list, so its heading still
        // appears alone.
        for (const std::string& l : lines[p]) out += "  " + l + "\n";
    }
    for (const std::string& l : lines[nullptr]) out += l + "\n";
    return out;
}

int runConsole(World& world, std::istream& in, std::ostream& out) {
    std::string error;
    // A scene that fails to load is reported, but the console still starts.
    if (!loadScene(world, "0", error)) out << error << "\n";
    out << "commands: look, press NAME, type NAME TEXT, wait SECONDS, quit\n";
    std::string text;
    // The quit request is tested before reading, so a command that makes the game quit ends the
    // loop without waiting for another line.
    while (!world.app().quitRequested() && std::getline(in, text)) {
        std::vector<std::string> words;
        if (!splitWords(text, words, error)) {
            out << error << "\n";
            continue;
        }
        if (words.empty()) continue;
        const std::string& cmd = words[0];
        if (cmd == "quit") break;
        // The number of words is part of each match: "press" without a name, or "look" with one,
        // gets the unknown command reply.
        if (cmd == "look" && words.size() == 1) {
            out << look(world);
        } else if (cmd == "press" && words.size() == 2) {
            press(world, words[1], out);
        } else if (cmd == "type" && words.size() == 3) {
            std::string message;
            GameObject* o = pick(world, words[1], message);
            if (!o) out << message << "\n";
            else if (!typeInto(*o, words[2], message)) out << message << "\n";
            else out << "typed into " << References::pathOf(*o) << "\n";
        } else if (cmd == "wait" && words.size() == 2) {
            auto s = parseNumber(words[1]);
            if (!s || *s < 0 || *s > kMaxWaitSeconds) {
                out << "wait needs 0 to 10000000 seconds, got " << inQuotes(words[1]) << "\n";
                continue;
            }
            // A frame may itself ask to quit, so the request is tested before each step and a long
            // wait can end early.
            for (int64_t i = 0, n = framesFor(*s); i < n && !world.app().quitRequested(); ++i)
                stepFrame(world);
        } else {
            out << "unknown command; use: look, press NAME, type NAME TEXT, wait SECONDS, quit\n";
        }
    }
    // Mistyped commands do not affect the exit code.
    return 0;
}

}  // namespace rc
