// A small "{}" formatter: GCC 12's library has no <format>. Each "{}" takes the next argument; "{{" and "}}"
// write single braces. Arguments: text of any kind, integers, bool and char.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace qm {

namespace format_detail {

inline void append(std::string& out, std::string_view text) { out.append(text); }
inline void append(std::string& out, const char* text) { out.append(text); }
inline void append(std::string& out, const std::string& text) { out.append(text); }
inline void append(std::string& out, char c) { out.push_back(c); }
inline void append(std::string& out, bool b) { out.append(b ? "true" : "false"); }
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>)
void append(std::string& out, T value) {
  out.append(std::to_string(value));
}

// Copies the literal part up to the next "{}" and reports whether a placeholder was found.
bool copy_until_placeholder(std::string& out, std::string_view& pattern);

}  // namespace format_detail

template <typename... Args>
std::string format(std::string_view pattern, const Args&... args) {
  std::string out;
  out.reserve(pattern.size() + 16 * sizeof...(Args));
  (
      [&] {
        if (format_detail::copy_until_placeholder(out, pattern)) format_detail::append(out, args);
      }(),
      ...);
  while (format_detail::copy_until_placeholder(out, pattern)) out.append("{}");
  return out;
}

}  // namespace qm
