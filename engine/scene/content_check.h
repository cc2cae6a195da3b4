// The content check behind `robotcity check`: every file of a content folder
// loaded once, every problem reported with its place.
#pragma once

#include <ostream>
#include <string>

namespace rc {

/// Loads build.json, every scene file (those of the build list and any other under
/// scenes/), every template under templates/ and every material under materials/
/// into a scratch world, and writes each problem to `out`, one per line, as
/// "file: JSON path: reason". Build-list scenes without a file are problems too.
/// Component classes are looked up in TypeRegistry::instance(), so register them
/// first (the app calls registerAllTypes()). Returns 0 when clean, 1 otherwise.
int checkContent(const std::string& dir, std::ostream& out);

}  // namespace rc
