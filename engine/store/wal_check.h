// A look at SQLite's write-ahead log before SQLite opens it. SQLite's own
// recovery drops a log whose header or frames fail their checksums without a
// word, and with them every write that lived only there; this tells a damaged
// log from one a kill cut short, so the store can set it aside instead.
#pragma once

#include <string>

namespace rc {

/// Why the log at `walPath` is damaged; empty when it is sound, absent or
/// empty, or only its unfinished last write was cut short.
std::string walProblem(const std::string& walPath);

}  // namespace rc
