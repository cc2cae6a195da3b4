// Counting UTF-8 text by characters (code points). A byte that does not start a
// well-formed sequence counts as one character of its own, so no text is refused
// and no cut ever splits a well-formed character.
#pragma once

#include <cstddef>
#include <string_view>

namespace rc::utf8 {

/// Bytes of the character that starts at `s[i]` (1 for a malformed byte).
size_t charBytes(std::string_view s, size_t i);
/// Number of characters.
size_t length(std::string_view s);
/// Bytes taken by the first `chars` characters (all of `s` when it has fewer).
size_t prefixBytes(std::string_view s, size_t chars);

}  // namespace rc::utf8
