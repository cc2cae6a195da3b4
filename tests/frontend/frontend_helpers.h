// Small helpers the front-end tests share.
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace rc::test {

/// A new object that starts hidden, as the scene keeps panels.
inline GameObject& hiddenObject(World& w, const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = w.createObject(name, parent);
    o.setActive(false);
    return o;
}

/// Active objects of that name (copies made from templates keep the template's name).
inline std::vector<GameObject*> objectsNamed(const World& w, const std::string& name) {
    std::vector<GameObject*> out;
    w.forEachObject([&](GameObject& o) {
        if (o.name() == name) out.push_back(&o);
        return true;
    });
    return out;
}

}  // namespace rc::test
