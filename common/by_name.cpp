/*
 * Resolves names at run time to components and class-wide values. Object calls go through
 * World::find and then the walk over type chains; the class-wide functions share globalInfo and
 * check the declared kind before they touch the value. A failed lookup ends in null, false or 0,
 * so a false from globalBool can also mean that the entry is missing.
 */
#include "common/by_name.h"

#include <string>

#include "engine/core/world.h"
#include "common/saturating.h"

namespace rc {

Component* componentByTypeName(const GameObject& o, std::string_view type) {
    // Component order decides before closeness of type: an earlier component matching through a
    // base wins over a later one of exactly that class.
    for (auto& c : o.components())
        for (const TypeInfo* t = &c->type(); t; t = t->base)
            if (t->name == type) return c.get();
    return nullptr;
}

bool callOnNamed(World& w, std::string_view object, std::string_view type, std::string_view op) {
    GameObject* o = w.find(object);
    Component* c = o ? componentByTypeName(*o, type) : nullptr;
    return c && callOp(*c, op);
}

static const GlobalInfo* globalInfo(std::string_view type, std::string_view name) {
    const TypeInfo* t = TypeRegistry::instance().find(type);
    return t ? t->global(name) : nullptr;
}

bool addToGlobalInt(std::string_view type, std::string_view name, int32_t amount) {
    const GlobalInfo* g = globalInfo(type, name);
    if (!g || g->kind != FieldKind::Int) return false;
    const Value now = g->get();
    const int32_t* i = std::get_if<int32_t>(&now.data);
    std::string err;
    // The sum sticks at the range's ends: 2147483647 plus 1 stays 2147483647.
    return i && g->set(Value(saturatingAdd(*i, amount)), err);
}

int32_t globalInt(std::string_view type, std::string_view name) {
    const GlobalInfo* g = globalInfo(type, name);
    if (!g || g->kind != FieldKind::Int) return 0;
    const Value now = g->get();
    const int32_t* i = std::get_if<int32_t>(&now.data);
    return i ? *i : 0;
}

bool globalBool(std::string_view type, std::string_view name) {
    const GlobalInfo* g = globalInfo(type, name);
    if (!g || g->kind != FieldKind::Bool) return false;
    const Value now = g->get();
    const bool* b = std::get_if<bool>(&now.data);
    return b && *b;
}

bool setGlobalBool(std::string_view type, std::string_view name, bool value) {
    const GlobalInfo* g = globalInfo(type, name);
    if (!g || g->kind != FieldKind::Bool) return false;
    std::string err;
    return g->set(Value(value), err);
}

}  // namespace rc
