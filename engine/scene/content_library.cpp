// Building objects from scene and template files.
//
// A file is built in two passes over real objects: the first creates every
// object (copying template instances) and sets the fields that need nothing
// else; the second resolves object and component references and button
// bindings, once every object of the file exists. Problems are collected, not
// thrown, so one run reports all of them; any problem discards the whole
// build (a scene's staged objects are freed by the world, a template's
// dormant tree right here).
#include "engine/scene/content_library.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/contract.h"
#include "engine/core/world.h"
#include "engine/media/material.h"
#include "engine/scene/json_reader.h"
#include "engine/services/log.h"
#include "engine/ui/selectable.h"

namespace rc {

using nlohmann::json;

namespace {

const char* jsonKind(const json& j) {
    switch (j.type()) {
        case json::value_t::object: return "an object";
        case json::value_t::array: return "an array";
        case json::value_t::string: return "a string";
        case json::value_t::boolean: return "true/false";
        case json::value_t::null: return "null";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        default: return "an unsupported value";
    }
}

// For example, expected("a number", j) on a JSON string gives "expected a number, got a string".
std::string expected(const char* what, const json& got) { return std::string("expected ") + what + ", got " + jsonKind(got); }

// Each reader returns the reason the value does not fit (empty when it does).

std::string readFloat(const json& j, float& out) {
    // The range is tested on the double, before the cast, because converting a double beyond the
    // float range is undefined. 1e39 is refused, since FLT_MAX is about 3.4e38. `out` is left
    // alone on failure.
    if (!j.is_number()) return expected("a number", j);
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return "number " + j.dump() + " is outside the float range";
    out = static_cast<float>(d);
    return {};
}

std::string readInt(const json& j, int32_t& out) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    // Unsigned values must be tested first: is_number_integer() is true for them too, and a value
    // above the int64 maximum would wrap in the signed branch. 3000000000 arrives here and is
    // refused, being above 2147483647.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > static_cast<uint64_t>(hi)) return j.dump() + " is outside the 32-bit int range";
        out = static_cast<int32_t>(j.get<uint64_t>());
        return {};
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v < lo || v > hi) return j.dump() + " is outside the 32-bit int range";
        out = static_cast<int32_t>(v);
        return {};
    }
    // A number written with a point or an exponent is accepted when it is whole: 5.0 gives 5 and
    // 1e3 gives 1000, while 5.5 is refused. The range test comes before the cast, which would be
    // undefined for a value that does not fit.
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) return "expected a whole number, got " + j.dump();
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) return j.dump() + " is outside the 32-bit int range";
        out = static_cast<int32_t>(d);
        return {};
    }
    return expected("a whole number", j);
}

// `out` must have room for maxCount floats. Entries the array does not give keep what the caller
// put there, which is how readColor gets its default alpha. Reading stops at the first bad entry
// and names it, as in "[1]: expected a number, got a string".
std::string readNumbers(const json& j, size_t minCount, size_t maxCount, const char* what, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return expected(what, j);
    for (size_t i = 0; i < j.size(); ++i) {
        std::string why = readFloat(j[i], out[i]);
        if (!why.empty()) return "[" + std::to_string(i) + "]: " + why;
    }
    return {};
}

std::string readVec3(const json& j, Vec3& out) {
    float v[3];
    std::string why = readNumbers(j, 3, 3, "[x, y, z]", v);
    if (why.empty()) out = {v[0], v[1], v[2]};
    return why;
}

std::string readColor(const json& j, Color& out) {
    // Starts at 1 so that a three-part colour is opaque: [0.2, 0.4, 0.6] becomes {0.2, 0.4, 0.6,
    // 1}.
    float v[4] = {1, 1, 1, 1};
    std::string why = readNumbers(j, 3, 4, "[r, g, b] or [r, g, b, a]", v);
    if (!why.empty()) return why;
    for (float c : v)
        if (c < 0.f || c > 1.f) return "colour " + j.dump() + " has a part outside 0..1";
    out = {v[0], v[1], v[2], v[3]};
    return {};
}

bool isReferenceKind(FieldKind k) { return k == FieldKind::Object || k == FieldKind::Component; }

// Returns a pointer into `obj`, or null when the key is absent, so the result is valid only while
// the document lives. A key whose value is JSON null still gives a non-null pointer.
const json* member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

}  // namespace

// ---- one file ----

class ContentFileBuilder {
public:
    // Scene makes top-level objects in the world; Template makes one dormant root and also lets
    // that root carry the "generated" note.
    enum class Mode { Scene, Template };

    // A builder serves one file and one build. `errors` may already hold problems of other files,
    // so its size at this point is kept and success is judged by whether the list has grown since.
    // Problems of a template loaded on the way land in the same list and therefore fail this file
    // as well.
    ContentFileBuilder(ContentLibrary& lib, std::string file, Mode mode, ContentErrors& errors)
        : lib_(lib), world_(lib.world_), file_(std::move(file)), mode_(mode), errors_(errors),
          firstError_(errors.size()) {}

    bool buildScene(const json& doc) {
        if (!doc.is_object()) return fail(expected("{\"objects\": [...]}", doc));
        checkKeys(doc, {"objects"}, kGenerated);
        checkGenerated(doc);
        if (!member(doc, "objects")) return fail("missing key \"objects\"");
        eachEntry(doc, "objects", "an array of objects", [&](const json& j) {
            if (GameObject* o = buildObject(j, nullptr)) roots_.push_back(o);
        });
        // References are resolved even when the first pass found problems, so that bad paths are
        // reported in the same run.
        resolve();
        return clean();
    }

    /// The dormant root, or null when the file has problems (then nothing is kept).
    GameObject* buildTemplate(const json& doc, Ref<GameObject>& rootSlot) {
        // Must be set before buildObject, which fills the slot through noteTop as soon as the root
        // exists. The components and children built after that can then refer to this template
        // while it is still unfinished.
        rootSlot_ = &rootSlot;
        GameObject* root = buildObject(doc, nullptr);
        if (root) roots_.push_back(root);
        resolve();
        if (clean()) return root;
        // The root is null when the document was not an object at all; otherwise the half-built
        // tree has to be freed here, since the caller gets null and no handle to it.
        if (root) world_.discardAsset(*root);
        return nullptr;
    }

private:
    // Appends to the JSON path for its lifetime.
    struct Scope {
        // With the path at "/objects/3", adding "/name" gives "/objects/3/name", and the
        // destructor cuts it back to the 10 characters it had. Scopes must end in the reverse
        // order of their creation, which plain local variables guarantee.
        Scope(std::string& p, const std::string& part) : path(p), mark(p.size()) { p += part; }
        ~Scope() { path.resize(mark); }
        std::string& path;
        size_t mark;
    };
    // Keep the result in a named local: a discarded Scope would be destroyed at once and take its
    // path part with it.
    Scope key(const std::string& k) { return Scope(path_, "/" + jsonPathToken(k)); }

    // A reference field put off until resolve(). `value` points into the parsed document, which
    // must outlive the builder's work, and `where` is a copy because the path has moved on by the
    // time the field is set.
    struct PendingField {
        Ref<Component> component;
        const FieldInfo* field;
        const json* value;
        std::string where;
    };
    // A binding list put off in the same way. It stores the list's name, not a pointer to the
    // list, and resolve() asks the control for it again.
    struct PendingBindings {
        Ref<Selectable> control;
        std::string field;  // "onClick", "onValueChanged", ...
        const json* list;
        std::string where;
    };

    // Counts problems since construction, so it covers both passes and the nested template and
    // material loads.
    bool clean() const { return errors_.size() == firstError_; }
    // An empty path means the document's root and is shown as "/".
    void error(std::string reason) { errors_.push_back({file_, path_.empty() ? "/" : path_, std::move(reason)}); }
    bool fail(std::string reason) {
        error(std::move(reason));
        return false;
    }
    // Lets a function that returns a pointer report a problem and give up in one statement, as
    // fail() does for those returning bool.
    std::nullptr_t none(std::string reason) {
        error(std::move(reason));
        return nullptr;
    }
    // A file a script writes says so at its top (scene) or root (template): which
    // script, so a hand edit goes into the script instead of being lost.
    static constexpr const char* kGenerated = "generated";
    void checkGenerated(const json& doc) {
        const json* g = member(doc, kGenerated);
        if (!g || g->is_string()) return;
        Scope s = key(kGenerated);
        error(expected("a note naming the script that writes this file", *g));
    }

    /// `extra`: one more key allowed here (null for none).
    void checkKeys(const json& obj, std::initializer_list<const char*> allowed, const char* extra = nullptr) {
        // Call this only on a JSON object: key() throws for iterators over other kinds. Each
        // unknown key gets its own error at its own path, and the build goes on, so one misspelt
        // key does not hide later problems.
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = extra && it.key() == extra;
            for (const char* a : allowed) known = known || it.key() == a;
            if (known) continue;
            std::string list;
            for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
            if (extra) list += std::string(", ") + extra;
            Scope s = key(it.key());
            error("unknown key '" + it.key() + "' (known: " + list + ")");
        }
    }

    GameObject& createNode(const std::string& name, GameObject* parent) {
        if (parent) return world_.createObject(name, parent);  // takes the parent's placement
        // Without a parent this is a top-level object, and the mode decides whether it becomes a
        // scene object or a dormant asset. Children need no such choice, as they are created under
        // a parent that was already made the right way.
        GameObject& o = mode_ == Mode::Template ? world_.createAsset(name) : world_.createObject(name);
        noteTop(o);
        return o;
    }
    void noteTop(GameObject& o) {
        // A template field may name the template being built: it gets this root.
        if (rootSlot_) *rootSlot_ = &o;
    }

    GameObject& createInstance(const GameObject& tpl, GameObject* parent) {
        GameObject* copy;
        if (parent || mode_ == Mode::Scene) {
            copy = &world_.instantiate(tpl, parent);
        } else {
            // A template whose root is itself an instance: copy under a dormant holder so
            // the copy never goes live, then lift it out.
            GameObject& holder = world_.createAsset("holder");
            copy = &world_.instantiate(tpl, &holder);
            // The copy has to leave the holder before the holder is discarded, or it would go with
            // it.
            copy->setParent(nullptr, false);
            world_.discardAsset(holder);
        }
        if (!parent) noteTop(*copy);
        // The instance keeps the template root's local pose unless the file says otherwise.
        Transform& t = copy->transform();
        // Done before buildObject reads "position", "rotation" and "scale", so keys given in the
        // file replace these values and missing ones leave the template's pose in place.
        t.setLocalPosition(tpl.transform().localPosition());
        t.setLocalRotation(tpl.transform().localRotation());
        t.setLocalScale(tpl.transform().localScale());
        return *copy;
    }

    GameObject* buildObject(const json& j, GameObject* parent) {
        // The count goes up for refused objects too, so the error is added once, on the first
        // object past the limit, and later ones are dropped without a message. The children of a
        // refused object are not visited.
        if (++objects_ > ContentLibrary::kMaxObjectsPerFile) {
            if (objects_ == ContentLibrary::kMaxObjectsPerFile + 1)
                error("more than " + std::to_string(ContentLibrary::kMaxObjectsPerFile) + " objects in one file");
            return nullptr;
        }
        if (!j.is_object()) {
            error(expected("an object", j));
            return nullptr;
        }
        // Only the root of a template file has an empty path here: a scene's objects start at
        // "/objects/0" and nested ones at "/children/0". A "generated" key further down is thus
        // reported as unknown.
        const bool fileRoot = mode_ == Mode::Template && !parent && path_.empty();
        checkKeys(j, {"name", "tag", "active", "position", "rotation", "scale", "components", "children",
                      "template", "overrides"},
                  fileRoot ? kGenerated : nullptr);
        if (fileRoot) checkGenerated(j);
        const json* tplPath = member(j, "template");
        // A fallback that lets the build continue, and find more problems, when the name is
        // missing or is not a string. An instance without a "name" key does not use it and keeps
        // the name it was copied with.
        std::string name = "GameObject";
        if (const json* n = member(j, "name")) {
            Scope s(path_, "/name");
            if (n->is_string()) name = n->get<std::string>();
            else error(expected("a string", *n));
        } else if (!tplPath) {
            error("missing key \"name\"");
        }

        GameObject* o = nullptr;
        bool instance = false;
        if (tplPath) {
            Scope s(path_, "/template");
            // Passing true asks for a finished tree, since it is copied right away. A template
            // that is still being built cannot be copied and is refused as including itself.
            if (TemplateRef tpl = templateValue(*tplPath, true)) {
                o = &createInstance(*tpl.root, parent);
                instance = true;
                if (member(j, "name")) o->setName(name);
            }
        }
        if (!o) o = &createNode(name, parent);  // also stands in for a failed instance, to check the rest

        if (const json* tag = member(j, "tag")) {
            Scope s(path_, "/tag");
            if (tag->is_string()) o->setTag(tag->get<std::string>());
            else error(expected("a string", *tag));
        }
        Transform& t = o->transform();
        // The callback runs only when the key is present and readable, so a missing or bad value
        // leaves the current pose untouched.
        readVec3At(j, "position", [&](const Vec3& p) { t.setLocalPosition(p); });
        readVec3At(j, "rotation", [&](const Vec3& e) { t.setLocalRotation(quatFromEuler(e)); });
        readVec3At(j, "scale", [&](const Vec3& sc) { t.setLocalScale(sc); });
        eachEntry(j, "components", "an array of components", [&](const json& c) { buildComponent(*o, c); });
        // Children come before overrides, so an override's object path can also reach children
        // that this file adds to the instance. It also means that an added child sharing a name
        // with one from the template makes that plain name ambiguous.
        eachEntry(j, "children", "an array of objects", [&](const json& c) { buildObject(c, o); });
        if (member(j, "overrides") && !tplPath) {
            Scope s(path_, "/overrides");
            error("overrides are only for template instances (add \"template\")");
        } else if (instance) {
            eachEntry(j, "overrides", "an array of overrides", [&](const json& ov) { applyOverride(*o, ov); });
        }
        if (const json* active = member(j, "active")) {
            Scope s(path_, "/active");
            if (active->is_boolean()) o->setActive(active->get<bool>());
            else error(expected("true or false", *active));
        }
        return o;
    }

    // Runs `fn` on each entry of the array under key `k`, with the path pointing at it.
    template <class Fn>
    void eachEntry(const json& obj, const char* k, const char* what, Fn&& fn) {
        // A missing key counts as an empty list. Where the key is required, the caller tests for
        // it first, as buildScene does with "objects".
        const json* list = member(obj, k);
        if (!list) return;
        Scope s = key(k);
        if (!list->is_array()) return error(expected(what, *list));
        for (size_t i = 0; i < list->size(); ++i) {
            Scope item(path_, "/" + std::to_string(i));
            fn((*list)[i]);
        }
    }

    template <class Apply>
    void readVec3At(const json& obj, const char* k, Apply apply) {
        const json* v = member(obj, k);
        if (!v) return;
        Scope s = key(k);
        Vec3 x;
        if (std::string why = readVec3(*v, x); !why.empty()) error(std::move(why));
        else apply(x);
    }

    const TypeInfo* typeNamed(const json& j) {
        if (!j.is_string()) {
            error(expected("a component type name", j));
            return nullptr;
        }
        const TypeInfo* t = TypeRegistry::instance().find(j.get<std::string>());
        if (!t) error("unknown component '" + j.get<std::string>() + "'");
        return t;
    }

    void buildComponent(GameObject& o, const json& j) {
        // Works like the object limit: one error for the first component too many, then silence.
        if (++components_ > ContentLibrary::kMaxComponentsPerFile) {
            if (components_ == ContentLibrary::kMaxComponentsPerFile + 1)
                error("more than " + std::to_string(ContentLibrary::kMaxComponentsPerFile) + " components in one file");
            return;
        }
        if (!j.is_object()) return error(expected("a component {\"type\": ...}", j));
        checkKeys(j, {"type", "enabled", "fields"});
        const json* typeName = member(j, "type");
        if (!typeName) return error("missing key \"type\"");
        const TypeInfo* type;
        {
            Scope s(path_, "/type");
            type = typeNamed(*typeName);
            // A type without a create function can still be named in references and overrides,
            // where an existing component of a derived class may match it; it just cannot be added
            // here.
            if (type && !type->create) {
                error("component '" + type->name + "' cannot be created (it is abstract)");
                type = nullptr;
            }
        }
        if (!type) return;
        Component& c = o.addComponent(*type);
        if (const json* en = member(j, "enabled")) {
            Scope s(path_, "/enabled");
            if (en->is_boolean()) c.setEnabled(en->get<bool>());
            else error(expected("true or false", *en));
        }
        const json* fields = member(j, "fields");
        if (!fields) return;
        Scope s(path_, "/fields");
        if (!fields->is_object()) return error(expected("an object of field values", *fields));
        // nlohmann::json keeps object keys sorted, so fields are set in alphabetical order
        // whatever their order in the file. A setter must not count on another field having been
        // set first because it was written first.
        for (auto it = fields->begin(); it != fields->end(); ++it) {
            Scope f = key(it.key());
            applyField(c, it.key(), *it);
        }
    }

    /// The control's binding list of that name (a button's "onClick", a slider's
    /// "onValueChanged"), or null when `name` is an ordinary field.
    static std::vector<ClickBinding>* bindingList(Component& c, const std::string& name) {
        auto* control = dynamic_cast<Selectable*>(&c);
        return control ? control->bindings(name) : nullptr;
    }

    bool knownField(Component& c, const std::string& name) {
        // Binding lists are not among the type's fields, so they have to be asked for separately.
        if (bindingList(c, name) || c.type().field(name)) return true;
        std::string known;
        for (const FieldInfo& k : c.type().fields) known += (known.empty() ? "" : ", ") + k.name;
        return fail("unknown field '" + name + "' of " + c.type().name +
                    (known.empty() ? " (it has none)" : " (known: " + known + ")"));
    }

    void applyField(Component& c, const std::string& name, const json& value) {
        if (!knownField(c, name)) return;
        // Both component fields and instance overrides come through here and split three ways:
        // binding lists and references are queued for resolve(), and the rest is set at once. The
        // static_cast below is valid because bindingList() returns a list only after its
        // dynamic_cast to Selectable succeeded.
        if (bindingList(c, name)) {
            if (!value.is_array()) return error(expected("an array of bindings", value));
            bindings_.push_back({static_cast<Selectable*>(&c), name, &value, path_});
            return;
        }
        const FieldInfo* f = c.type().field(name);
        if (isReferenceKind(f->valueKind())) {
            fields_.push_back({&c, f, &value, path_});
            return;
        }
        setField(c, *f, value);
    }

    void setField(Component& c, const FieldInfo& f, const json& j) {
        Value v;
        if (!convert(f, j, v)) return;
        std::string why;
        // The value has the right JSON kind by now, but the field's own setter may still refuse it
        // and say why.
        if (!f.set(c, v, why)) error(why);
    }

    bool convert(const FieldInfo& f, const json& j, Value& out) {
        if (f.kind != FieldKind::Array) return convertOne(f.kind, f.refType(), j, out);
        if (!j.is_array()) return fail(expected("an array", j));
        ValueList list(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            Scope s(path_, "/" + std::to_string(i));
            // convertOne() stands on the left of && so that it runs for each element even after a
            // failure. For an int array, [1, "a", true] reports both /1 and /2; the other way
            // round it would stop at /1.
            ok = convertOne(f.element, f.refType(), j[i], list[i]) && ok;
        }
        out = Value(std::move(list));
        return ok;
    }

    // Reports its own problems and returns false. `out` may have been written even then, so use it
    // only when the result is true. For object, component, template and material fields, JSON null
    // is a valid value meaning no reference.
    bool convertOne(FieldKind kind, const TypeInfo* refType, const json& j, Value& out) {
        std::string why;
        switch (kind) {
            case FieldKind::Bool:
                if (!j.is_boolean()) return fail(expected("true or false", j));
                out = Value(j.get<bool>());
                return true;
            case FieldKind::Int: {
                int32_t i = 0;
                why = readInt(j, i);
                out = Value(i);
                break;
            }
            case FieldKind::Float: {
                float x = 0;
                why = readFloat(j, x);
                out = Value(x);
                break;
            }
            case FieldKind::String:
                if (!j.is_string()) return fail(expected("a string", j));
                out = Value(j.get<std::string>());
                return true;
            case FieldKind::Vec3: {
                Vec3 v{0.f};
                why = readVec3(j, v);
                out = Value(v);
                break;
            }
            case FieldKind::Rotation: {
                Vec3 e{0.f};
                why = readVec3(j, e);
                out = Value(quatFromEuler(e));
                break;
            }
            case FieldKind::Color: {
                Color c;
                why = readColor(j, c);
                out = Value(c);
                break;
            }
            case FieldKind::Object: {
                if (j.is_null()) {
                    out = Value(Ref<GameObject>());
                    return true;
                }
                // Reached from resolve(), because applyField() holds back reference fields; before
                // that, the object named here might not have been created yet.
                GameObject* o = objectAt(j);
                out = Value(Ref<GameObject>(o));
                return o != nullptr;
            }
            case FieldKind::Component: {
                Component* c = j.is_null() ? nullptr : componentAt(j, refType);
                out = Value(Ref<Component>(c));
                return j.is_null() || c;
            }
            case FieldKind::Template: {
                // Passing false is enough for a field, which keeps a reference and copies nothing
                // now. This is what allows a template to name itself in one of its own fields.
                TemplateRef t = j.is_null() ? TemplateRef{} : templateValue(j, false);
                out = Value(t);
                return j.is_null() || t;
            }
            case FieldKind::Material: {
                MaterialRef m = j.is_null() ? nullptr : materialValue(j);
                out = Value(m);
                return j.is_null() || m;
            }
            case FieldKind::Array: return fail("arrays of arrays are not supported");
        }
        // The cases that leave the switch with break report here; those that return have dealt
        // with their errors already.
        if (!why.empty()) return fail(std::move(why));
        return true;
    }

    TemplateRef templateValue(const json& j, bool including) {
        if (!j.is_string()) {
            error(expected("a template file path", j));
            return {};
        }
        std::string why;
        // The template's own problems go into the shared list under its own file name, and `why`
        // is then added at the place that uses it. The reader sees both what is broken and where
        // it is needed.
        TemplateRef t = lib_.templateFor(j.get<std::string>(), including, errors_, why);
        if (!t) error(why);
        return t;
    }

    MaterialRef materialValue(const json& j) {
        if (!j.is_string()) return none(expected("a material file path", j));
        const std::string p = j.get<std::string>();
        if (std::string why = contentPathProblem(p); !why.empty()) return none(why);
        // As with templates, details are listed under the material's own file and a second error
        // marks the place of use.
        MaterialRef m = lib_.loadMaterial(p, errors_);
        if (!m) error("material '" + p + "' cannot be loaded");
        return m;
    }

    // ---- paths ----

    /// The object at `path` ("A/B[1]/C"), searched from `top` (the file's top-level
    /// objects, or an instance root's children). Null, with an error, when none or two match.
    GameObject* walk(std::string_view path, const std::vector<GameObject*>& top) {
        // Takes one name per round. "A/B[1]/C" finds the single A in `top`, then the second B
        // among A's children, then the single C below it, which is returned because no slash is
        // left. "A/" fails in its second round with an empty name.
        const std::string shown(path);
        if (path.empty()) return none("empty object path");
        const std::vector<GameObject*>* level = &top;
        GameObject* at = nullptr;
        std::string walked;
        while (true) {
            const size_t cut = path.find('/');
            std::string_view part = path.substr(0, cut);
            std::optional<size_t> index;
            // An index needs at least four characters, as in "B[0]", so "[0]" alone stays a plain
            // name. The limit of eight digits keeps stoul from overflowing; a longer or
            // non-numeric suffix is taken as part of the name.
            if (part.size() > 3 && part.back() == ']') {
                const size_t open = part.rfind('[');
                std::string_view digits = open == std::string_view::npos ? "" : part.substr(open + 1, part.size() - open - 2);
                if (!digits.empty() && digits.size() < 9 &&
                    digits.find_first_not_of("0123456789") == std::string_view::npos) {
                    index = std::stoul(std::string(digits));
                    part = part.substr(0, open);
                }
            }
            if (part.empty()) return none("object path '" + shown + "' has an empty name");
            std::vector<GameObject*> matches;
            for (GameObject* o : *level)
                if (o->name() == part) matches.push_back(o);
            const std::string under = walked.empty() ? "" : " under '" + walked + "'";
            if (index) {
                // Indexes count from 0 in child order, among objects of that name only. With two
                // objects named B, B[1] is the last valid one and B[2] is an error.
                if (*index >= matches.size())
                    return none("dangling reference '" + shown + "': there are " + std::to_string(matches.size()) +
                                " objects named '" + std::string(part) + "'" + under);
                at = matches[*index];
            } else if (matches.empty()) {
                return none("dangling reference '" + shown + "': no object named '" + std::string(part) + "'" + under);
            } else if (matches.size() > 1) {
                // Taking the first match would tie the reference to the order of objects in the
                // file without telling anyone, so the message asks for an index.
                return none("ambiguous path '" + shown + "': " + std::to_string(matches.size()) + " objects named '" +
                            std::string(part) + "'" + under + "; pick one with " + std::string(part) + "[0]");
            } else {
                at = matches[0];
            }
            // Keeps the part as it was written, index included, so that later messages can say
            // "under 'A/B[1]'".
            walked += (walked.empty() ? "" : "/") + std::string(path.substr(0, cut));
            if (cut == std::string_view::npos) return at;
            path = path.substr(cut + 1);
            level = &at->children();
        }
    }

    GameObject* objectAt(const json& j) {
        if (!j.is_string()) return none(expected("an object path", j));
        const std::string p = j.get<std::string>();
        // Paths start at the file's top-level objects. A template has just one, so its paths begin
        // with the root's own name, unlike override paths, which begin below the instance.
        return walk(p, roots_);
    }

    Component* componentAt(const json& j, const TypeInfo* fieldType) {
        if (!j.is_string()) return none(expected("a component path (\"Path\" or \"Path:Type\")", j));
        const std::string text = j.get<std::string>();
        // The last colon separates the class: "Menu/Play:Button" gives the object path "Menu/Play"
        // and the class "Button". Without a colon the whole text is the path and the field's own
        // type is looked for; substr with npos then takes everything.
        const size_t colon = text.rfind(':');
        const TypeInfo* type = fieldType;
        if (colon != std::string::npos) {
            const std::string typeName = text.substr(colon + 1);
            type = TypeRegistry::instance().find(typeName);
            if (!type) return none("unknown component '" + typeName + "' in '" + text + "'");
            // A class derived from the field's type is accepted, which lets a reference pick out a
            // more specific component.
            if (fieldType && !type->isA(*fieldType))
                return none("wrong type: '" + typeName + "' is not a " + fieldType->name);
        }
        if (!type) return none("name the component class: \"" + text + ":Type\"");
        const std::string objPath = text.substr(0, colon);
        GameObject* o = walk(objPath, roots_);
        if (!o) return nullptr;
        Component* c = o->getComponent(*type);
        if (!c) return none("dangling reference '" + text + "': the object has no " + type->name);
        return c;
    }

    // ---- template instance overrides and button bindings ----

    void applyOverride(GameObject& instance, const json& j) {
        if (!j.is_object()) return error(expected("an override {\"type\", \"field\", \"value\"}", j));
        checkKeys(j, {"object", "type", "field", "value"});
        GameObject* target = &instance;
        if (const json* obj = member(j, "object")) {
            Scope s(path_, "/object");
            if (!obj->is_string()) return error(expected("a path inside the instance", *obj));
            const std::string p = obj->get<std::string>();
            // Without "object" the override applies to the instance's root. With it, the search is
            // limited to what lies below that root, so equal names elsewhere in the file do not
            // matter.
            target = walk(p, instance.children());
            if (!target) return;
        }
        const json* type = member(j, "type");
        const json* field = member(j, "field");
        const json* value = member(j, "value");
        if (!type || !field || !value) return error("an override needs \"type\", \"field\" and \"value\"");
        const TypeInfo* t;
        {
            Scope s(path_, "/type");
            t = typeNamed(*type);
            if (!t) return;
        }
        // An override changes a component the object already has and does not add one.
        Component* c = target->getComponent(*t);
        if (!c) return error("the object '" + target->name() + "' has no " + t->name + " to override");
        {
            Scope s(path_, "/field");
            if (!field->is_string()) return error(expected("a field name", *field));
            // applyField() makes the same check, but doing it here places the error at "/field"
            // and not at "/value".
            if (!knownField(*c, field->get<std::string>())) return;
        }
        Scope v(path_, "/value");
        // A reference or binding given as an override is queued like any other, so its path is
        // searched from the top of this file and not from inside the instance. It can therefore
        // point at objects outside the template.
        applyField(*c, field->get<std::string>(), *value);
    }

    /// `valueGiven`: the control hands its value to an int operation without an "arg".
    void bindList(std::vector<ClickBinding>& into, const json& list, bool valueGiven) {
        // Bindings are collected apart from the control's current list. A faulty entry is reported
        // and skipped, and the loop goes on to check the others.
        std::vector<ClickBinding> out;
        for (size_t i = 0; i < list.size(); ++i) {
            Scope item(path_, "/" + std::to_string(i));
            const json& b = list[i];
            if (!b.is_object()) {
                error(expected("a binding {\"target\", \"type\", \"op\"}", b));
                continue;
            }
            checkKeys(b, {"target", "type", "op", "arg"});
            const json* target = member(b, "target");
            const json* type = member(b, "type");
            const json* op = member(b, "op");
            if (!target || !type || !op) {
                error("a binding needs \"target\", \"type\" and \"op\"");
                continue;
            }
            ClickBinding cb;
            GameObject* o;
            {
                Scope s(path_, "/target");
                o = objectAt(*target);
            }
            const TypeInfo* t;
            {
                Scope s(path_, "/type");
                t = typeNamed(*type);
            }
            // Tested after both lookups, so a wrong target and an unknown type in one binding are
            // reported together.
            if (!o || !t) continue;
            const OpInfo* info = nullptr;
            {
                Scope s(path_, "/op");
                if (!op->is_string()) error(expected("an operation name", *op));
                else if (!(info = t->op(op->get<std::string>())))
                    error(t->name + " has no operation '" + op->get<std::string>() + "'");
            }
            if (!info) continue;
            if (!o->getComponent(*t)) {
                Scope s(path_, "/target");
                error("the target '" + o->name() + "' has no " + t->name);
                continue;
            }
            const json* arg = member(b, "arg");
            // With no "arg" there is nothing to point at, so the empty part leaves the path on the
            // binding itself.
            Scope s(path_, arg ? "/arg" : "");
            // An int operation without "arg" passes only if the control supplies the value. The
            // same operation on a control that hands over nothing is refused by bindingArg(), and
            // a given "arg" is checked there in both cases.
            if (!(valueGiven && !arg && info->arg == OpInfo::Arg::Int) && !bindingArg(*info, arg, cb.arg)) continue;
            cb.target = o;
            cb.component = t->name;
            cb.op = info->name;
            out.push_back(std::move(cb));
        }
        // Replaces the list as a whole, so overriding "onClick" on an instance drops the bindings
        // copied from the template. An empty array clears them.
        into = std::move(out);
    }

    // Checks the argument against what the operation declares: a superfluous one is an error, just
    // like a missing or wrong one. `out` is written only on success.
    bool bindingArg(const OpInfo& op, const json* arg, Value& out) {
        const std::string call = op.name;
        switch (op.arg) {
            case OpInfo::Arg::None:
                if (arg) return fail(call + " takes no argument; remove \"arg\"");
                return true;
            case OpInfo::Arg::Int: {
                if (!arg) return fail(call + " needs a whole-number \"arg\"");
                int32_t i = 0;
                std::string why = readInt(*arg, i);
                if (!why.empty()) return fail("arg of " + call + ": " + why);
                out = Value(i);
                return true;
            }
            case OpInfo::Arg::String:
                if (!arg || !arg->is_string()) return fail(call + " needs a string \"arg\"");
                out = Value(arg->get<std::string>());
                return true;
        }
        return false;
    }

    // Runs once, after the last object of the file has been created. No Scope is alive at this
    // point, so path_ can simply be set to each saved place.
    void resolve() {
        for (const PendingField& p : fields_) {
            Component* c = p.component.get();
            // The reference is empty if the component was destroyed after it was queued; there is
            // then nothing left to set.
            if (!c) continue;
            path_ = p.where;
            setField(*c, *p.field, *p.value);
        }
        for (const PendingBindings& p : bindings_) {
            Selectable* control = p.control.get();
            std::vector<ClickBinding>* list = control ? control->bindings(p.field) : nullptr;
            if (!list) continue;
            path_ = p.where;
            // The control decides by list name whether it passes its value on, which in turn
            // decides if "arg" may be left out.
            bindList(*list, *p.list, control->handsValue(p.field));
        }
        path_.clear();
    }

    ContentLibrary& lib_;
    World& world_;
    std::string file_;
    Mode mode_;
    ContentErrors& errors_;
    const size_t firstError_;
    std::string path_;
    // The starting points for reference paths; complete only once the first pass is over.
    std::vector<GameObject*> roots_;
    std::vector<PendingField> fields_;
    std::vector<PendingBindings> bindings_;
    // Stays null for scenes, which turns noteTop() into a no-op.
    Ref<GameObject>* rootSlot_ = nullptr;
    size_t objects_ = 0;
    size_t components_ = 0;
};

// ---- the library ----

ContentLibrary::ContentLibrary(World& world, std::filesystem::path folder)
    : world_(world), folder_(std::move(folder)) {
    // Comes first because both the logging and setBuildList() below use its result. A bad build
    // list does not stop construction: it is logged, and the scene manager receives an empty list.
    readBuildList();
    for (const ContentError& e : buildListErrors_) world_.log().error(e.text());
    world_.scenes().setBuildList(buildList_);
    // Loading has two stages. This function checks the path and that the file exists, and can
    // refuse at once; the Builder it returns does the parsing and building when it is called. Both
    // clear lastSceneErrors_, so it describes the latest attempt.
    world_.scenes().setSource([this](const std::string& name, std::string& error)
                                  -> std::optional<SceneManager::Builder> {
        lastSceneErrors_.clear();
        const std::string file = sceneFile(name);
        if (std::string why = contentPathProblem(file); !why.empty()) {
            lastSceneErrors_.push_back({file, "", why});
            error = why;
            return std::nullopt;
        }
        if (!hasSceneFile(name)) {
            lastSceneErrors_.push_back({file, "", "missing file (looked in the content folder)"});
            error = lastSceneErrors_.back().text();
            return std::nullopt;
        }
        // `name` and `file` are captured by copy, as the Builder outlives this call. `this` is
        // captured too, so the library must still exist when the Builder runs.
        return SceneManager::Builder([this, name, file](World&, std::string& why) {
            lastSceneErrors_.clear();
            if (buildScene(name, lastSceneErrors_)) return true;
            for (const ContentError& e : lastSceneErrors_) world_.log().error(e.text());
            // front() relies on buildScene() having added at least one error whenever it returns
            // false. Keep that rule when adding a new way to fail.
            why = std::to_string(lastSceneErrors_.size()) + " problem(s) in " + file + ", first: " +
                  lastSceneErrors_.front().text();
            return false;
        });
    });
}

// The source function holds a pointer to this library, so it is taken out before the library goes.
// The world is held by reference and has to outlive it.
ContentLibrary::~ContentLibrary() { world_.scenes().setSource({}); }

std::string ContentLibrary::sceneFile(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

bool ContentLibrary::hasSceneFile(std::string_view name) const {
    // The error_code overload does not throw; a path that cannot be examined counts as having no
    // file.
    std::error_code ec;
    return std::filesystem::is_regular_file(folder_ / sceneFile(name), ec);
}

void ContentLibrary::readBuildList() {
    const std::string file = "build.json";
    std::error_code ec;
    // Checked before reading, so that a wrong folder is reported as such and not as a missing
    // build.json.
    if (!std::filesystem::is_directory(folder_, ec)) {
        buildListErrors_.push_back({"", "", "content folder '" + folder_.string() + "' does not exist"});
        return;
    }
    json doc;
    if (!readContentJson(folder_, file, doc, buildListErrors_)) return;
    const json* scenes = doc.is_object() ? member(doc, "scenes") : nullptr;
    if (!scenes || !scenes->is_array()) {
        buildListErrors_.push_back({file, "/", "expected {\"scenes\": [\"FirstScene\", ...]}"});
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "scenes")
            buildListErrors_.push_back({file, "/" + jsonPathToken(it.key()), "unknown key '" + it.key() + "'"});
    std::vector<std::string> names;
    std::unordered_map<std::string, size_t> seen;  // name -> times listed
    for (size_t i = 0; i < scenes->size(); ++i) {
        const json& n = (*scenes)[i];
        const std::string where = "/scenes/" + std::to_string(i);
        if (!n.is_string()) {
            buildListErrors_.push_back({file, where, expected("a scene name", n)});
            continue;
        }
        const std::string name = n.get<std::string>();
        // The explicit length 4 keeps the NUL character in the set; without it the literal would
        // end there and only three characters would be tested. Names with separators, "." and ".."
        // are refused because the name becomes part of a path in sceneFile().
        if (name.empty() || name.find_first_of(std::string_view("/\\:\0", 4)) != std::string::npos || name == "." ||
            name == "..") {
            buildListErrors_.push_back({file, where, "scene name '" + name + "' must be a plain file name"});
            continue;
        }
        // Once per repeated name, where it repeats first: a long list must not cost its square.
        if (++seen[name] == 2) buildListErrors_.push_back({file, where, "scene '" + name + "' is listed twice"});
        names.push_back(name);
    }
    // The list is taken over whole or not at all: one bad entry, repeated name or unknown key
    // leaves buildList_ empty.
    if (buildListErrors_.empty()) buildList_ = std::move(names);
}

bool ContentLibrary::buildScene(const std::string& name, ContentErrors& errors) {
    const std::string file = sceneFile(name);
    if (std::string why = contentPathProblem(file); !why.empty()) {
        errors.push_back({file, "", why});
        return false;
    }
    // Declared before the builder and alive until it has finished, because queued fields and
    // bindings point into it.
    json doc;
    if (!readContentJson(folder_, file, doc, errors)) return false;
    ContentFileBuilder b(*this, file, ContentFileBuilder::Mode::Scene, errors);
    return b.buildScene(doc);
}

TemplateRef ContentLibrary::loadTemplate(const std::string& path, ContentErrors& errors) {
    std::string why;
    const size_t before = errors.size();
    // Must be looked up before templateFor(), which may add this very file to the failed ones. If
    // it had failed earlier, its problems were reported then and nothing is added now. The key is
    // normalised exactly as in templateFor(), or the lookup would miss.
    const bool told = failedTemplates_.contains(std::filesystem::path(path).lexically_normal().generic_string());
    TemplateRef t = templateFor(path, true, errors, why);
    // Adds `why` only when nothing else was written, as for a path that is refused before any file
    // is read. When reading or building failed, the detailed errors are already in the list.
    if (!t && !told && errors.size() == before) errors.push_back({path, "", why});
    return t;
}

TemplateRef ContentLibrary::templateFor(const std::string& path, bool including, ContentErrors& errors,
                                        std::string& why) {
    if (why = contentPathProblem(path); !why.empty()) return {};
    // Different spellings share one entry: "templates/a/../b.json" becomes "templates/b.json". The
    // path check above sees the text as written.
    const std::string key = std::filesystem::path(path).lexically_normal().generic_string();
    // The entry is used only while its root still exists; if the root has gone, the template is
    // built again and the entry overwritten further down.
    if (auto it = templates_.find(key); it != templates_.end() && it->second) return {it->second};
    if (auto it = failedTemplates_.find(key); it != failedTemplates_.end()) {
        why = it->second;
        return {};
    }
    // building_ is the chain of templates now being loaded, outermost first. If a.json includes
    // b.json and that includes a.json again, the message shows a.json -> b.json -> a.json. Without
    // this check the two would load each other without end.
    for (auto& [file, root] : building_) {
        if (file != key) continue;
        // A field may point at an unfinished template once its root exists. The root is still
        // missing when a template's root is itself an instance of another template and that one
        // refers back, so such a case is refused too.
        if (!including && root) return {root};
        why = "template '" + key + "' includes itself (";
        for (auto& step : building_) why += step.first + " -> ";
        why += key + ")";
        return {};
    }
    // The reference starts empty and is filled by the builder as soon as the root has been
    // created.
    building_.emplace_back(key, Ref<GameObject>());
    json doc;
    GameObject* root = nullptr;
    if (readContentJson(folder_, key, doc, errors)) {
        ContentFileBuilder b(*this, key, ContentFileBuilder::Mode::Template, errors);
        root = b.buildTemplate(doc, building_.back().second);
    }
    // Removed on success and on failure alike, before the result is looked at, so that a failed
    // load does not leave the file marked as being built.
    building_.pop_back();
    if (!root) {
        why = "template '" + key + "' cannot be loaded";
        // Remembering the failure gives later users the same reason without reading the file again
        // or repeating its errors. It lasts until clearCache().
        failedTemplates_.emplace(key, why);
        return {};
    }
    templates_[key] = root;
    return {root};
}

void ContentLibrary::clearCache() {
    // A load in progress may hold roots from this cache that it is about to copy, so the cache
    // must not be emptied under it.
    RC_CONTRACT(building_.empty(), "content cache cleared during a template load");
    for (auto& [file, root] : templates_)
        if (GameObject* r = root.get()) world_.discardAsset(*r);
    templates_.clear();
    // Forgetting failures as well gives a file corrected on disk another chance at its next load.
    failedTemplates_.clear();
    materials_.clear();
}

MaterialRef ContentLibrary::loadMaterial(const std::string& path, ContentErrors& errors) {
    if (std::string why = contentPathProblem(path); !why.empty()) {
        errors.push_back({path, "", why});
        return nullptr;
    }
    const std::string key = std::filesystem::path(path).lexically_normal().generic_string();
    // Only successes are cached. A material that failed is read again on the next request and
    // reports its problems again.
    if (auto it = materials_.find(key); it != materials_.end()) return it->second;
    json doc;
    if (!readContentJson(folder_, key, doc, errors)) return nullptr;
    if (!doc.is_object()) {
        errors.push_back({key, "/", expected("{\"color\": [r, g, b, a], \"texture\": \"...\"}", doc)});
        return nullptr;
    }
    const size_t before = errors.size();
    auto m = std::make_shared<Material>();
    m->name = key;
    // Both keys are optional, so an empty object gives a material with its default values.
    // Problems are collected for the whole file before giving up.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string where = "/" + jsonPathToken(it.key());
        std::string why;
        if (it.key() == "color") {
            why = readColor(*it, m->color);
        } else if (it.key() == "texture") {
            // Checks the form of the texture path and stores it; the texture file itself is not
            // opened here.
            if (!it->is_string()) why = expected("a texture file path", *it);
            else if (why = contentPathProblem(it->get<std::string>()); why.empty()) m->texture = it->get<std::string>();
        } else {
            why = "unknown key '" + it.key() + "' (known: color, texture)";
        }
        if (!why.empty()) errors.push_back({key, where, why});
    }
    // Compares with the count taken before the loop, because `errors` may have come in with
    // problems of other files.
    if (errors.size() != before) return nullptr;
    materials_[key] = m;
    return m;
}

}  // namespace rc
