/*
 * Scans a format pattern one piece at a time, consuming it as format() fills in arguments.
 */
#include "core/format.h"

namespace qm::format_detail {

bool copy_until_placeholder(std::string& out, std::string_view& pattern) {
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out.push_back('{');
      i += 2;
    } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out.push_back('}');
      i += 2;
    } else if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      pattern.remove_prefix(i + 2);
      return true;
    } else {
      // A lone brace is ordinary text and is copied as it stands.
      out.push_back(c);
      ++i;
    }
  }
  // With the pattern emptied, further calls return false, which ends format()'s loop.
  pattern = {};
  return false;
}

}  // namespace qm::format_detail
