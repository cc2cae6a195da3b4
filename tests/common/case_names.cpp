/*
 * Builds the name in one pass: a gap is only remembered, then written when a kept character
 * follows, so "(a, b)" gives "a_b".
 */
#include "tests/common/case_names.h"

#include <cctype>

namespace rc::test {

std::string testName(const std::string& text) {
    std::string out;
    bool gap = false;
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            if (gap && !out.empty()) out += '_';
            out += static_cast<char>(c);
            gap = false;
        } else {
            gap = true;
        }
    }
    return out.empty() ? "case" : out;
}

}  // namespace rc::test
