/*
 * Keeps one snapshot of the registered types' globals in a function-local list, which capture
 * fills and restore writes back.
 */
#include "tests/common/class_wide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace rc::test {
namespace {

struct Saved {
    // Points into the type's own globals list, so that list must stay in place between capture and
    // restore.
    const GlobalInfo* global;
    Value value;
};
std::vector<Saved>& saved() {
    static std::vector<Saved> all;
    return all;
}

}  // namespace

void captureClassWideValues() {
    saved().clear();
    for (const TypeInfo* t : TypeRegistry::instance().all())
        for (const GlobalInfo& g : t->globals) saved().push_back({&g, g.get()});
}

void restoreClassWideValues() {
    for (const Saved& s : saved()) {
        std::string why;
        if (!s.global->set(s.value, why)) ADD_FAILURE() << "class-wide " << s.global->name << ": " << why;
    }
}

}  // namespace rc::test
