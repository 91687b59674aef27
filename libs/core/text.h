// Unicode white space around user-supplied and stored texts, and the short quote of a given text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

// The text without leading characters of the Unicode White_Space property (UTF-8).
std::string_view trim_start_white_space(std::string_view text);

// The text without leading and trailing characters of the Unicode White_Space property (UTF-8).
std::string_view trim_white_space(std::string_view text);

// How many characters of a given text a refusal quotes.
inline constexpr size_t kQuotedPrefixCharacters = 40;

// The text as a refusal quotes it: whole up to kQuotedPrefixCharacters characters, else that many then "…",
// so that a refusal of a long text stays short. A character is never cut; an ill-formed run counts as one.
std::string quoted_prefix(std::string_view text);

}  // namespace qm
