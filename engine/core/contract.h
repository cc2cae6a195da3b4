// Contract checks on the engine's own invariants (handles, hierarchy, hook lists,
// scheduler). A debug build stops at the first broken one, naming it and where it
// broke, instead of running on with a corrupted world; a release build compiles
// them out. They guard the engine's bookkeeping, never a caller's input: bad input
// gets an error, not a check.
#pragma once

namespace rc::detail {
[[noreturn]] void contractBroken(const char* condition, const char* what, const char* file, int line);
}  // namespace rc::detail

#ifdef NDEBUG
#define RC_CONTRACT(condition, what) ((void)sizeof(!(condition)))
#else
#define RC_CONTRACT(condition, what) \
    ((condition) ? (void)0 : ::rc::detail::contractBroken(#condition, what, __FILE__, __LINE__))
#endif
