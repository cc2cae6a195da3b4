// Reading content JSON safely: bounded nesting and string sizes, duplicate keys
// refused, every problem placed by line/column or JSON path.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/content_error.h"

namespace rc {

/// Deepest nesting of arrays and objects a content file may use.
inline constexpr size_t kMaxJsonDepth = 256;
/// Longest string value (or key) a content file may hold, in bytes.
inline constexpr size_t kMaxJsonString = size_t{1} << 20;

/// Parses `text` (named `file` in errors). False, with one error added, when it is
/// not JSON or breaks a limit above.
bool parseContentJson(std::string_view text, const std::string& file, nlohmann::json& out,
                      ContentErrors& errors);

/// Reads and parses `folder`/`file`. False, with an error, when the file is missing,
/// unreadable or bad.
bool readContentJson(const std::filesystem::path& folder, const std::string& file, nlohmann::json& out,
                     ContentErrors& errors);

/// Why `path` may not name a content file (absolute, "..", empty, a NUL); empty when fine.
std::string contentPathProblem(std::string_view path);

/// `token` escaped for use in a JSON path ('~' as "~0", '/' as "~1").
std::string jsonPathToken(std::string_view token);

}  // namespace rc
