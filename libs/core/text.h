// Unicode white space around user-supplied and stored texts.
#pragma once

#include <string_view>

namespace qm {

// The text without leading characters of the Unicode White_Space property (UTF-8).
std::string_view trim_start_white_space(std::string_view text);

// The text without leading and trailing characters of the Unicode White_Space property (UTF-8).
std::string_view trim_white_space(std::string_view text);

}  // namespace qm
