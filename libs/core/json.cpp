/*
 * Turns JSON trees and single reals into text, and checks or repairs UTF-8. A tree is walked with
 * an explicit stack: containers open and close frames, while scalars go straight to the
 * JsonWriter, which collects the text until take() hands it over.
 */
#include "core/json.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/json_input.h"
#include "core/json_writer.h"
#include "core/utf8.h"

namespace qm {

namespace {

void write_scalar(const Json& value, JsonWriter& writer) {
  switch (value.type()) {
    case Json::value_t::boolean:
      writer.boolean(value.get<bool>());
      return;
    case Json::value_t::number_integer:
      writer.integer(value.get<int64_t>());
      return;
    case Json::value_t::number_unsigned:
      // Kept apart from the signed case: 9223372036854775808 does not fit int64_t and would come
      // out negative.
      writer.unsigned_integer(value.get<uint64_t>());
      return;
    case Json::value_t::number_float:
      writer.real(value.get<double>());
      return;
    case Json::value_t::string:
      writer.string(value.get_ref<const Json::string_t&>());
      return;
    case Json::value_t::binary:
      // An integer literal beyond 64 bits goes out as it came in; no other byte array comes from text.
      if (auto literal = out_of_range_integer(value)) {
        writer.raw(*literal);
      } else {
        writer.null();
      }
      return;
    default:
      // null; discarded values never come from our own documents
      writer.null();
      return;
  }
}

}  // namespace

std::string json_real_text(double value) {
  JsonWriter out;
  out.real(value);
  return out.take();
}

std::string debug_real_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buf[kRealDigitsMax];
  // The last argument is the bound below which the exponent form starts. It is higher than the one
  // for JSON text, so 0.00005 reads "5e-5" here but stays in decimal form there.
  return std::string(buf, write_real_digits(buf, value, 1e-4));
}

// Iterative, so that a deeply nested value cannot exhaust the stack.
void write_json(JsonWriter& writer, const Json& value) {
  struct Frame {
    const Json* container;
    Json::const_iterator next;
  };
  // Frames borrow pointers and iterators into the value, so the tree must not change during the
  // walk. For {"a":[1]} the calls are: begin object, key, begin array, 1, end array, end object.
  std::vector<Frame> stack;
  auto write = [&](const Json& v) {
    if (v.is_object()) {
      writer.begin_object();
    } else if (v.is_array()) {
      writer.begin_array();
    } else {
      write_scalar(v, writer);
      return;
    }
    stack.push_back(Frame{&v, v.cbegin()});
  };
  write(value);
  while (!stack.empty()) {
    Frame& top = stack.back();
    const bool object = top.container->is_object();
    if (top.next == top.container->cend()) {
      if (object) {
        writer.end_object();
      } else {
        writer.end_array();
      }
      stack.pop_back();
      continue;
    }
    if (object) writer.key_bytes(top.next.key());
    const Json& child = *top.next;
    // Advance before descending, so that the parent resumes at the next sibling once the child's
    // frame is popped.
    ++top.next;
    write(child);  // may grow the stack; `top` is not used after this
  }
}

std::string dump_json(const Json& value) {
  JsonWriter writer;
  write_json(writer, value);
  return writer.take();
}

std::string lossy_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  // The first callback receives each valid character, the second runs once per invalid sequence.
  walk_utf8(
      bytes, [&](std::string_view ch) { out += ch; }, [&] { out += kUtf8Replacement; });
  return out;
}

bool is_valid_utf8(std::string_view bytes) {
  bool valid = true;
  walk_utf8(
      bytes, [](std::string_view) {}, [&] { valid = false; });
  return valid;
}

}  // namespace qm
