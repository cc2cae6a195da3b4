/*
 * Writes an object tree as text by walking it depth first, and compares two such texts line by
 * line. dump prints an object, its components with their described fields and event bindings, then
 * its children. Writer turns each reflected value into text, and pathOf names referenced objects
 * by their place in the hierarchy instead of by address, so separately loaded scenes can match.
 */
#include "tests/common/tree_dump.h"

#include <sstream>
#include <variant>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/media/material.h"
#include "engine/ui/selectable.h"

namespace rc::test {
namespace {

// Climbs to the topmost parent, so a path starts there even when the dump starts lower. Siblings
// with the same name get the same path.
std::string pathOf(const GameObject* o) {
    if (!o) return "null";
    std::string p = o->name();
    for (const GameObject* up = o->parent(); up; up = up->parent()) p = up->name() + "/" + p;
    return p;
}

std::string text(const Vec3& v) {
    std::ostringstream s;
    s << "(" << v.x << " " << v.y << " " << v.z << ")";
    return s.str();
}

// Visitor for Value's variant: std::visit compiles only if each kind the variant can hold has a
// match here.
struct Writer {
    std::string operator()(std::monostate) const { return "-"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    // Default stream precision keeps six significant digits, so 0.1234567 prints as 0.123457 and
    // smaller differences do not show.
    std::string operator()(float f) const {
        std::ostringstream s;
        s << f;
        return s.str();
    }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const Vec3& v) const { return text(v); }
    std::string operator()(const Quat& q) const { return text(eulerFromQuat(q)); }
    std::string operator()(const Color& c) const {
        std::ostringstream s;
        s << "rgba(" << c.r << " " << c.g << " " << c.b << " " << c.a << ")";
        return s.str();
    }
    std::string operator()(const Ref<GameObject>& o) const { return pathOf(o.get()); }
    std::string operator()(const Ref<Component>& c) const {
        return c ? pathOf(&c->gameObject()) + ":" + c->type().name : "null";
    }
    std::string operator()(const TemplateRef& t) const { return "template " + pathOf(t.root.get()); }
    std::string operator()(const MaterialRef& m) const { return m ? "material " + m->name : "null"; }
    std::string operator()(const ValueList& list) const {
        std::string s = "[";
        // s starts as "[", so a size above 1 means an element is already there and a comma is due.
        // Nested values go back through this same visitor.
        for (const Value& v : list) s += (s.size() > 1 ? ", " : "") + std::visit(*this, v.data);
        return s + "]";
    }
};

void dump(const GameObject& o, std::ostringstream& out) {
    const Transform& t = o.transform();
    out << pathOf(&o) << (o.activeSelf() ? "" : " (inactive)") << " tag=" << o.tag()
        << " pos=" << text(t.localPosition()) << " rot=" << text(t.localEulerAngles())
        << " scale=" << text(t.localScale()) << "\n";
    for (const auto& c : o.components()) {
        out << "  " << c->type().name << (c->enabled() ? "" : " (off)") << "\n";
        for (const FieldInfo& f : c->type().fields)
            out << "    " << f.name << " = " << std::visit(Writer{}, f.get(*c).data) << "\n";
        if (auto* control = dynamic_cast<Selectable*>(c.get())) {
            for (const char* list : {"onClick", "onValueChanged"}) {
                const std::vector<ClickBinding>* b = control->bindings(list);
                // A null list is skipped, so both event names can be tried on each Selectable.
                if (!b) continue;
                for (const ClickBinding& cb : *b)
                    out << "    " << list << " -> " << pathOf(cb.target.get()) << " " << cb.component << "."
                        << cb.op << " " << std::visit(Writer{}, cb.arg.data) << "\n";
            }
        }
    }
    // Children are written in stored order, so the same objects in another order give a different
    // text.
    for (const GameObject* child : o.children()) dump(*child, out);
}

}  // namespace

std::string dumpTree(const GameObject& root) {
    std::ostringstream out;
    dump(root, out);
    return out.str();
}

std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    std::string l, r;
    for (int n = 1;; ++n) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight) return "";
        if (!moreLeft) l = "(end)";
        if (!moreRight) r = "(end)";
        if (l != r || !moreLeft || !moreRight) return "line " + std::to_string(n) + ": " + l + " | " + r;
    }
}

}  // namespace rc::test
