// A text picture of an object tree: every object with its name, tag, active
// flag and pose, every component with its switch, described fields and binding
// lists. Two scenes that load the same objects and wiring give the same text,
// so a test compares them and reads the first difference.
#pragma once

#include <string>

namespace rc {
class GameObject;
}

namespace rc::test {

/// One line per object, then one per component under it; references are
/// written as paths from the tree's root.
std::string dumpTree(const GameObject& root);

/// Empty when `a` and `b` are the same text, else the first line where they
/// differ, with its number ("line 12: <a's line> | <b's line>").
std::string firstDifference(const std::string& a, const std::string& b);

}  // namespace rc::test
