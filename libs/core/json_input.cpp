#include "core/json_input.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace qm {
namespace {

// Marks a byte array as an integer literal beyond 64 bits; text never yields byte arrays of its own.
constexpr std::uint64_t kBigIntegerSubtype = 0x51;

// nlohmann's own tree builder (it keeps a stack, not the call stack), except for numbers that lexed as an
// integer but did not fit: those arrive as reals, and their text is the only record of what was sent.
class Builder : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  explicit Builder(Json& root) : json_sax_dom_parser(root, /*allow_exceptions=*/false) {}

  bool number_float(double value, const std::string& text) {
    if (text.find_first_of(".eE") != std::string::npos) return json_sax_dom_parser::number_float(value, text);
    Json::binary_t literal(std::vector<std::uint8_t>(text.begin(), text.end()), kBigIntegerSubtype);
    return binary(literal);
  }
};

}  // namespace

Json parse_json(std::string_view text) {
  Json root;
  try {
    Builder builder(root);
    if (!Json::sax_parse(text, &builder) || builder.is_errored()) return Json(Json::value_t::discarded);
  } catch (const std::exception&) {
    return Json(Json::value_t::discarded);  // out of memory
  }
  return root;
}

std::optional<std::string_view> out_of_range_integer(const Json& value) {
  if (!value.is_binary()) return std::nullopt;
  const Json::binary_t& bytes = value.get_binary();
  if (!bytes.has_subtype() || bytes.subtype() != kBigIntegerSubtype) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::optional<double> json_number(const Json& value) {
  if (value.is_number()) return value.get<double>();
  // Digits and a sign only, so the locale's decimal separator cannot matter.
  if (auto literal = out_of_range_integer(value)) return std::strtod(std::string(*literal).c_str(), nullptr);
  return std::nullopt;
}

bool nests_deeper_than(const Json& value, size_t limit) {
  std::vector<std::pair<const Json*, size_t>> pending{{&value, 0}};
  while (!pending.empty()) {
    auto [node, depth] = pending.back();
    pending.pop_back();
    if (!node->is_structured()) continue;
    if (depth + 1 > limit) return true;
    for (const Json& child : *node) pending.emplace_back(&child, depth + 1);
  }
  return false;
}

}  // namespace qm
