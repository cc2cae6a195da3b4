/*
 * Resolves written references against the live world: objects by path, tag, component type or
 * field, and fields and operations through a component. The forms nest: object() chooses by the
 * first characters, component() splits off the class name and gives the rest back to object(), and
 * fieldObject() goes through field() to component(). The text gets shorter on the way, so the
 * recursion ends. Failures come back as null or an empty result, with the reason in RefProblem.
 * pathOf goes the other way, from an object to its path.
 */
#include "app/references.h"

#include <cctype>

#include "app/script_parser.h"
#include "engine/core/world.h"

namespace rc {

namespace {

bool isIdentifier(std::string_view s) {
    if (s.empty()) return false;
    // The cast keeps bytes above 127 from reaching isalnum as negative numbers, which is undefined
    // where char is signed.
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::string q(std::string_view s) { return "'" + std::string(s) + "'"; }

// `malformed` is true when the text itself is wrong, such as bad syntax or an unknown class or
// member. It is false when the text is well formed but what it names is not there now, such as an
// object, a component or an array entry.
bool fail(RefProblem& p, std::string message, bool malformed) {
    p.message = std::move(message);
    p.malformed = malformed;
    return false;
}

/// Splits "name[3]" into "name" and 3; a name without brackets has no index.
bool splitIndex(std::string_view text, std::string_view& name, std::optional<size_t>& index) {
    name = text;
    index.reset();
    if (text.empty() || text.back() != ']') return true;
    // The last pair of brackets counts: "a[1][2]" gives the name "a[1]" and the index 2.
    const size_t open = text.rfind('[');
    if (open == std::string_view::npos) return false;
    // In "name[3]" the bracket is at 4 and the size is 7, so the digits start at 5 and are 7 - 4 -
    // 2 = 1 long.
    auto i = parseInt(text.substr(open + 1, text.size() - open - 2));
    if (!i || *i < 0) return false;
    name = text.substr(0, open);
    index = static_cast<size_t>(*i);
    return true;
}

// The kinds whose values fieldObject passes to objectIn; a kind added here needs a matching case
// there.
bool holdsObjects(FieldKind k) {
    return k == FieldKind::Object || k == FieldKind::Component || k == FieldKind::Template;
}

/// Every component's own on/off switch, readable and writable as `COMP.enabled`
/// (a blinking icon is an animator switched on, for example).
const FieldInfo& enabledField() {
    // Static because FieldTarget keeps a pointer to it, which must stay valid after this call.
    static const FieldInfo info = [] {
        FieldInfo f;
        f.name = "enabled";
        f.kind = FieldKind::Bool;
        f.get = [](const Component& c) { return Value(c.enabled()); };
        f.set = [](Component& c, const Value& v, std::string& error) {
            // get_if converts nothing, so a number such as 1 is refused rather than read as true.
            const bool* on = std::get_if<bool>(&v.data);
            if (!on) {
                error = "expected bool";
                return false;
            }
            c.setEnabled(*on);
            return true;
        };
        return f;
    }();
    return info;
}

}  // namespace

// Null means either that the value holds no kind of reference or that its reference is empty.
// fieldObject checks the kind beforehand, so there it can report null as an empty field.
GameObject* objectIn(const Value& v) {
    if (auto* r = std::get_if<Ref<GameObject>>(&v.data)) return r->get();
    if (auto* r = std::get_if<Ref<Component>>(&v.data)) return r->get() ? &r->get()->gameObject() : nullptr;
    if (auto* t = std::get_if<TemplateRef>(&v.data)) return t->root.get();
    return nullptr;
}

// ---- FieldTarget ----

FieldKind FieldTarget::kind() const {
    // References::field sets either `field` or `global`, and the other stays null. With an index
    // the answer is the kind of one element, not Array.
    const FieldKind whole = field ? field->kind : global->kind;
    if (!index) return whole;
    return field ? field->element : global->element;
}

Value FieldTarget::get() const {
    Value whole = field ? field->get(*component) : global->get();
    if (!index) return whole;
    auto* list = std::get_if<ValueList>(&whole.data);
    // References::field checks that an indexed field is an array but not how long it is, so an
    // index past the end first shows up here, as an empty Value.
    if (!list || *index >= list->size()) return {};
    return (*list)[*index];
}

bool FieldTarget::set(const Value& value, std::string& error) const {
    Value whole = value;
    // An indexed write reads the whole array, replaces one entry and hands the whole array to the
    // setter: writing 9 to [1] of {4, 5, 6} sets {4, 9, 6}. The entry must already exist, so this
    // cannot lengthen an array.
    if (index) {
        whole = field ? field->get(*component) : global->get();
        auto* list = std::get_if<ValueList>(&whole.data);
        if (!list || *index >= list->size()) {
            error = name + " has " + std::to_string(list ? list->size() : 0) + " entries";
            return false;
        }
        (*list)[*index] = value;
    }
    return field ? field->set(*component, whole, error) : global->set(whole, error);
}

// ---- References ----

const TypeInfo* References::type(std::string_view name, RefProblem& problem) const {
    if (const TypeInfo* t = TypeRegistry::instance().find(name)) return t;
    fail(problem, "unknown class " + q(name), true);
    return nullptr;
}

Component* References::component(std::string_view text, RefProblem& problem) const {
    // The object part may hold colons of its own, so the last one splits: "tag:Enemy:Health" is
    // the class Health on the object "tag:Enemy".
    const size_t colon = text.rfind(':');
    const std::string_view typeName = colon == std::string_view::npos ? text : text.substr(colon + 1);
    if (!isIdentifier(typeName)) {
        fail(problem, "bad component reference " + q(text) + "; write Type or PATH:Type", true);
        return nullptr;
    }
    const TypeInfo* t = type(typeName, problem);
    if (!t) return nullptr;
    if (colon != std::string_view::npos) {
        // REF:Type: any object reference names the object (a path, tag:, @COMP.field, :Type).
        GameObject* o = object(text.substr(0, colon), problem);
        if (!o) return nullptr;
        if (Component* c = o->getComponent(*t)) return c;
        fail(problem, q(text.substr(0, colon)) + " has no " + t->name, false);
        return nullptr;
    }
    Component* found = nullptr;
    // `found` is overwritten at each visit, so the callback returns false at the first hit to end
    // the walk.
    auto first = [&](GameObject& o) {
        found = o.getComponent(*t);
        return found == nullptr;
    };
    world_.forEachObject(first, true);
    // Run when the first pass found nothing, so a match from that pass wins over one that this
    // pass alone would reach.
    if (!found) world_.forEachObject(first, false);
    if (!found) fail(problem, "no object carries a " + t->name, false);
    return found;
}

GameObject* References::object(std::string_view text, RefProblem& problem) const {
    if (text.empty()) {
        fail(problem, "empty object reference", true);
        return nullptr;
    }
    // Prefixes are tested before names, so a root object whose own name starts with `tag:`, `:` or
    // `@` has to be written as `#INDEX`.
    if (text.starts_with("tag:")) {
        if (GameObject* o = world_.findWithTag(text.substr(4))) return o;
        fail(problem, "no active object is tagged " + q(text.substr(4)), false);
        return nullptr;
    }
    if (text.front() == ':') {
        Component* c = component(text.substr(1), problem);
        return c ? &c->gameObject() : nullptr;
    }
    if (text.front() == '@') return fieldObject(text.substr(1), problem);
    return path(text, problem);
}

std::vector<GameObject*> References::objects(std::string_view text, RefProblem& problem) const {
    if (text.starts_with("tag:")) {
        auto all = world_.findAllWithTag(text.substr(4));
        if (all.empty()) fail(problem, "no active object is tagged " + q(text.substr(4)), false);
        return all;
    }
    // Forms other than `tag:` name one object at most. An empty result means that `problem` has
    // been filled in.
    GameObject* o = object(text, problem);
    return o ? std::vector<GameObject*>{o} : std::vector<GameObject*>{};
}

GameObject* References::path(std::string_view text, RefProblem& problem) const {
    const size_t cut = text.find('/');
    const std::string_view first = text.substr(0, cut);
    std::string_view name;
    std::optional<size_t> index;
    GameObject* root = nullptr;
    const auto& roots = world_.roots();
    if (first.starts_with('#')) {
        auto i = parseInt(first.substr(1));
        if (!i || *i < 0) {
            fail(problem, "bad step " + q(first) + " in " + q(text) + "; write #INDEX", true);
            return nullptr;
        }
        if (static_cast<size_t>(*i) >= roots.size()) {
            fail(problem, "the scene has " + std::to_string(roots.size()) + " root objects, no " + q(first), false);
            return nullptr;
        }
        root = roots[static_cast<size_t>(*i)];
    } else {
        if (first.empty() || !splitIndex(first, name, index)) {
            fail(problem, "bad step " + q(first) + " in " + q(text), true);
            return nullptr;
        }
        // `seen` goes up on a matching name alone, because && skips the rest otherwise. For
        // "Car[1]" the first Car compares 0 with 1 and the second compares 1 with 1 and is taken;
        // without an index the first one is.
        size_t seen = 0;
        for (GameObject* r : roots)
            if (r->name() == name && seen++ == index.value_or(0)) { root = r; break; }
        if (!root) {
            fail(problem, "no root object " + q(first), false);
            return nullptr;
        }
    }
    if (cut == std::string_view::npos) return root;
    GameObject* o = steps(root, text.substr(cut + 1), problem);
    // steps() knows just the part after the root, so the full text is added here for a missing
    // object.
    if (!o && !problem.malformed) problem.message += " (in " + q(text) + ")";
    return o;
}

GameObject* References::steps(GameObject* from, std::string_view text, RefProblem& problem) const {
    GameObject* at = from;
    // Collects the steps taken so far, so that the message can say where the walk stopped, as in
    // "'City/Car' has no child 'Wheel'".
    std::string walked = at->name();
    while (true) {
        const size_t cut = text.find('/');
        const std::string_view step = text.substr(0, cut);
        GameObject* next = nullptr;
        if (step.starts_with('#')) {
            auto i = parseInt(step.substr(1));
            if (!i || *i < 0) {
                fail(problem, "bad step " + q(step) + "; write #INDEX", true);
                return nullptr;
            }
            next = at->child(static_cast<size_t>(*i));
        } else {
            std::string_view name;
            std::optional<size_t> index;
            if (step.empty() || !splitIndex(step, name, index)) {
                fail(problem, "bad step " + q(step), true);
                return nullptr;
            }
            size_t seen = 0;
            for (GameObject* c : at->children())
                if (c->name() == name && seen++ == index.value_or(0)) { next = c; break; }
        }
        if (!next) {
            fail(problem, q(walked) + " has no child " + q(step), false);
            return nullptr;
        }
        at = next;
        walked += "/" + std::string(step);
        if (cut == std::string_view::npos) return at;
        // After a trailing slash this leaves an empty text, which the next round refuses as a bad
        // step.
        text = text.substr(cut + 1);
    }
}

GameObject* References::fieldObject(std::string_view text, RefProblem& problem) const {
    // COMP.field[i] then optional /steps. A REF:Type may hold dots and colons of its
    // own (`@A.b:Type.field`), so COMP ends at the first dot that follows a plain
    // class name: the text after the last colon before that dot, or all of it.
    size_t dot = std::string_view::npos;
    for (size_t d = text.find('.'); d != std::string_view::npos; d = text.find('.', d + 1)) {
        const size_t colon = text.rfind(':', d);
        const size_t typeStart = colon == std::string_view::npos ? 0 : colon + 1;
        if (isIdentifier(text.substr(typeStart, d - typeStart))) {
            dot = d;
            break;
        }
    }
    if (dot == std::string_view::npos || dot + 1 >= text.size()) {
        fail(problem, "bad field reference '@" + std::string(text) + "'; write @COMP.field", true);
        return nullptr;
    }
    // Slashes before the dot belong to COMP. "Car/Seat:Driver.target/Hand" reads the field
    // `target` of the Driver on Car/Seat, then steps to its child Hand.
    size_t fieldEnd = text.find('/', dot + 1);
    if (fieldEnd == std::string_view::npos) fieldEnd = text.size();
    auto target = field(text.substr(0, fieldEnd), problem);
    if (!target) return nullptr;
    if (!holdsObjects(target->kind())) {
        fail(problem, target->name + " holds a " + std::string(fieldKindName(target->kind())) +
                          ", not an object", true);
        return nullptr;
    }
    const Value value = target->get();
    if (value.empty()) {
        fail(problem, target->name + " is past the end of its array", false);
        return nullptr;
    }
    GameObject* o = objectIn(value);
    if (!o) {
        fail(problem, target->name + " is empty", false);
        return nullptr;
    }
    if (fieldEnd == text.size()) return o;
    return steps(o, text.substr(fieldEnd + 1), problem);
}

std::optional<FieldTarget> References::field(std::string_view text, RefProblem& problem) const {
    FieldTarget target;
    target.name = std::string(text);
    // The class-wide form is tested first. It needs a registered class but no object in the scene.
    if (const size_t dc = text.find("::"); dc != std::string_view::npos) {
        std::string_view name;
        if (!splitIndex(text.substr(dc + 2), name, target.index) || !isIdentifier(name)) {
            fail(problem, "bad class-wide value " + q(text) + "; write Type::field", true);
            return std::nullopt;
        }
        const TypeInfo* t = type(text.substr(0, dc), problem);
        if (!t) return std::nullopt;
        target.global = t->global(name);
        if (!target.global) {
            fail(problem, t->name + " has no class-wide value " + q(name), true);
            return std::nullopt;
        }
    } else {
        // COMP may hold dots in its path, so the last one splits: "Car.old:Engine.power[2]" is
        // entry 2 of `power` on the Engine of "Car.old".
        const size_t dot = text.rfind('.');
        std::string_view name;
        if (dot == std::string_view::npos || !splitIndex(text.substr(dot + 1), name, target.index) ||
            !isIdentifier(name)) {
            fail(problem, "bad field " + q(text) + "; write COMP.field or Type::field", true);
            return std::nullopt;
        }
        target.component = component(text.substr(0, dot), problem);
        if (!target.component) return std::nullopt;
        target.field = target.component->type().field(name);
        // Tried after the class's own fields, so a class that registers a field named `enabled`
        // keeps its own.
        if (!target.field && name == "enabled") target.field = &enabledField();
        if (!target.field) {
            fail(problem, target.component->type().name + " has no field " + q(name), true);
            return std::nullopt;
        }
    }
    // Read from the field itself, because target.kind() gives the element's kind once an index is
    // set and would hide that this is an array.
    const FieldKind whole = target.field ? target.field->kind : target.global->kind;
    if (target.index && whole != FieldKind::Array) {
        fail(problem, q(text) + " is not an array", true);
        return std::nullopt;
    }
    return target;
}

std::optional<std::pair<Component*, const OpInfo*>> References::operation(std::string_view text,
                                                                           RefProblem& problem) const {
    const size_t dot = text.rfind('.');
    if (dot == std::string_view::npos || !isIdentifier(text.substr(dot + 1))) {
        fail(problem, "bad operation " + q(text) + "; write COMP.op", true);
        return std::nullopt;
    }
    Component* c = component(text.substr(0, dot), problem);
    if (!c) return std::nullopt;
    const OpInfo* op = c->type().op(text.substr(dot + 1));
    if (!op) {
        fail(problem, c->type().name + " has no operation " + q(text.substr(dot + 1)), true);
        return std::nullopt;
    }
    // Both pointers are borrowed, so the pair is of use only while the component exists.
    return std::make_pair(c, op);
}

std::string References::pathOf(const GameObject& o) {
    auto step = [](const GameObject& x, const std::vector<GameObject*>& siblings) {
        // `before` is the number of same-named siblings ahead of `x`, and `same` is how many there
        // are in all. The middle one of three objects named Car becomes "Car[1]", while a name
        // without a double stays bare. path() and steps() count from 0 in the same way.
        size_t before = 0, same = 0;
        for (GameObject* s : siblings) {
            if (s->name() != x.name()) continue;
            if (s == &x) before = same;
            ++same;
        }
        return same > 1 ? x.name() + "[" + std::to_string(before) + "]" : x.name();
    };
    std::string out;
    // Climbs from the object to its root, putting each step in front of the path built so far. A
    // root has no parent, so its siblings are the world's roots.
    for (const GameObject* at = &o; at; at = at->parent()) {
        const auto& siblings = at->parent() ? at->parent()->children() : at->world().roots();
        out = out.empty() ? step(*at, siblings) : step(*at, siblings) + "/" + out;
    }
    return out;
}

}  // namespace rc
