#include "core/json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qm {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool is_continuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// Length of the valid UTF-8 sequence at the front, or 0 with `bad` set to the length of its maximal
// subpart: the bytes that one U+FFFD replaces (never fewer than 1).
size_t sequence_length(std::string_view bytes, size_t& bad) {
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  bad = 1;
  if (b0 < 0x80) return 1;
  size_t need = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    if (b0 == 0xE0) low = 0xA0;   // no overlong forms
    if (b0 == 0xED) high = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  for (size_t i = 1; i <= need; ++i) {
    if (i >= bytes.size()) return 0;
    const auto c = static_cast<unsigned char>(bytes[i]);
    const bool ok = i == 1 ? (c >= low && c <= high) : is_continuation(c);
    if (!ok) return 0;
    bad = i + 1;
  }
  return need + 1;
}

// Walks the bytes as UTF-8, calling valid(sequence) for each character and invalid() for each maximal
// ill-formed subpart.
template <typename Valid, typename Invalid>
void walk_utf8(std::string_view bytes, Valid valid, Invalid invalid) {
  while (!bytes.empty()) {
    size_t bad = 0;
    const size_t n = sequence_length(bytes, bad);
    if (n == 0) {
      invalid();
      bytes.remove_prefix(bad);
    } else {
      valid(bytes.substr(0, n));
      bytes.remove_prefix(n);
    }
  }
}

void write_string(std::string_view bytes, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  // A leading run of printable ASCII other than '"' and '\\' goes out as it stands: most texts (every key
  // of the documents) are nothing else.
  size_t plain = 0;
  while (plain < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[plain]);
    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
    ++plain;
  }
  out.append(bytes.data(), plain);
  bytes.remove_prefix(plain);
  walk_utf8(
      bytes,
      [&](std::string_view ch) {
        const auto c = static_cast<unsigned char>(ch[0]);
        switch (c) {
          case '"':
            out += "\\\"";
            return;
          case '\\':
            out += "\\\\";
            return;
          case '\b':
            out += "\\b";
            return;
          case '\f':
            out += "\\f";
            return;
          case '\n':
            out += "\\n";
            return;
          case '\r':
            out += "\\r";
            return;
          case '\t':
            out += "\\t";
            return;
          default:
            break;
        }
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += ch;
        }
      },
      [&] { out += kReplacement; });
  out += '"';
}

// Shortest round-trip digits; exponent form outside [exp_below, 1e16) with "e16"/"e-7" exponents.
std::string real_text(double value, double exp_below) {
  if (value == 0.0) return std::signbit(value) ? "-0.0" : "0.0";
  char buf[64];
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e16 || magnitude < exp_below) {
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view text(buf, static_cast<size_t>(end - buf));
    const size_t e = text.find('e');
    std::string out(text.substr(0, e));
    out += 'e';
    std::string_view exponent = text.substr(e + 1);
    if (exponent[0] == '-') out += '-';
    exponent.remove_prefix(1);  // the sign: to_chars always writes one
    while (exponent.size() > 1 && exponent[0] == '0') exponent.remove_prefix(1);
    out += exponent;
    return out;
  }
  // Fixed notation: plain to_chars would switch to exponent form whenever that is shorter ("1e+06").
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  std::string out(buf, static_cast<size_t>(end - buf));
  if (out.find('.') == std::string::npos) out += ".0";
  return out;
}

void write_scalar(const Json& value, std::string& out) {
  switch (value.type()) {
    case Json::value_t::null:
      out += "null";
      return;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return;
    case Json::value_t::number_integer:
      out += std::to_string(value.get<int64_t>());
      return;
    case Json::value_t::number_unsigned:
      out += std::to_string(value.get<uint64_t>());
      return;
    case Json::value_t::number_float:
      out += json_real_text(value.get<double>());
      return;
    case Json::value_t::string:
      write_string(value.get_ref<const Json::string_t&>(), out);
      return;
    default:
      // binary and discarded values never come from our own documents
      out += "null";
      return;
  }
}

}  // namespace

std::string json_real_text(double value) {
  if (!std::isfinite(value)) return "null";
  return real_text(value, 1e-5);
}

std::string debug_real_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  return real_text(value, 1e-4);
}

// Iterative, so that a deeply nested value cannot exhaust the stack.
std::string dump_json(const Json& value) {
  struct Frame {
    const Json* container;
    Json::const_iterator next;
    bool first;
  };
  std::string out;
  std::vector<Frame> stack;
  auto write = [&](const Json& v) {
    if (v.is_object() || v.is_array()) {
      const bool object = v.is_object();
      if (v.empty()) {
        out += object ? "{}" : "[]";
        return;
      }
      out += object ? '{' : '[';
      stack.push_back(Frame{&v, v.cbegin(), true});
      return;
    }
    write_scalar(v, out);
  };
  write(value);
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.container->cend()) {
      out += top.container->is_object() ? '}' : ']';
      stack.pop_back();
      continue;
    }
    if (!top.first) out += ',';
    top.first = false;
    if (top.container->is_object()) {
      write_string(top.next.key(), out);
      out += ':';
    }
    const Json& child = *top.next;
    ++top.next;
    write(child);  // may grow the stack; `top` is not used after this
  }
  return out;
}

std::string lossy_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  walk_utf8(
      bytes, [&](std::string_view ch) { out += ch; }, [&] { out += kReplacement; });
  return out;
}

bool is_valid_utf8(std::string_view bytes) {
  bool valid = true;
  walk_utf8(
      bytes, [](std::string_view) {}, [&] { valid = false; });
  return valid;
}

}  // namespace qm
