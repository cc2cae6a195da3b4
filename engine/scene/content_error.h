// A problem found in a content file: which file, where in it, and why.
#pragma once

#include <string>
#include <vector>

namespace rc {

struct ContentError {
    std::string file;    ///< relative to the content folder, e.g. "scenes/MainMenu.json"
    std::string where;   ///< JSON path ("/objects/3/name") or "line 4, column 2"; may be empty
    std::string reason;  ///< what is wrong and, where it helps, how to fix it

    /// "file: where: reason" (parts that are empty are left out), as one line:
    /// control bytes escaped, cut when very long.
    std::string text() const;
};

using ContentErrors = std::vector<ContentError>;

}  // namespace rc
