/*
 * Prints where and what broke to stderr, flushes it so the message is out, then aborts.
 */
#include "engine/core/contract.h"

#include <cstdio>
#include <cstdlib>

namespace rc::detail {

void contractBroken(const char* condition, const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: engine contract broken: %s (%s)\n", file, line, what, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace rc::detail
