// Class-wide values live for the whole test program, so what one test sets
// would leak into the next. The test program's main takes the values of every
// registered class before the first test runs, and each WorldTest starts by
// putting them back: no fixture keeps its own list of values to reset.
#pragma once

namespace rc::test {

/// Remembers the class-wide values of every class in the registry (call once,
/// before any test runs).
void captureClassWideValues();
/// Sets every remembered class-wide value back to what it held then.
void restoreClassWideValues();

}  // namespace rc::test
