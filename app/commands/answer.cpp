/*
 * Turns a command's answer into JSON text, bare or wrapped as {"ok": ...}, by way of the form the
 * answer was stored in. Stored text is copied or cut out of its buffer as it stands, and a value
 * is written out at this point. The overloads that take an rvalue give up the answer's buffer, so
 * the answer must not be read afterwards.
 */
#include "app/commands/answer.h"

namespace qm::commands {
namespace {

// The lengths of these two are what text() cuts away, so they must match what open_envelope and
// the closing end_object write, to the character.
constexpr std::string_view kOpen = R"({"ok":)";
constexpr std::string_view kClose = "}";

}  // namespace

void Answer::open_envelope(JsonWriter& out) {
  out.begin_object();
  out.key("ok");
}

std::string_view Answer::text() const {
  std::string_view text = text_;
  // From {"ok":{"b":1}}, 14 characters, 6 go in front and 1 behind, which leaves the 7 of {"b":1}.
  if (form_ == Form::kInEnvelope)
    text = text.substr(kOpen.size(), text.size() - kOpen.size() - kClose.size());
  return text;
}

TextSpan take_json_text(Answer&& answer) {
  if (!answer.is_text()) {
    std::string text = dump_json(answer.value());
    const size_t size = text.size();
    return {std::move(text), 0, size};
  }
  const std::string_view text = answer.text();
  // Kept as an offset because a short string may hold its characters inside the object, where
  // moving it changes their address.
  const auto offset = static_cast<size_t>(text.data() - answer.text_.data());
  return {std::move(answer.text_), offset, text.size()};
}

void write_answer(JsonWriter& out, const Answer& answer) {
  if (answer.is_text()) {
    out.raw(answer.text());
  } else {
    write_json(out, answer.value());
  }
}

std::string ok_envelope(const Answer& answer) {
  JsonWriter out;
  if (answer.is_text()) out.reserve(kOpen.size() + answer.text().size() + kClose.size());
  out.begin_object();
  out.key("ok");
  write_answer(out, answer);
  out.end_object();
  return out.take();
}

std::string ok_envelope(Answer&& answer) {
  if (answer.form_ == Answer::Form::kInEnvelope) return std::move(answer.text_);
  return ok_envelope(static_cast<const Answer&>(answer));
}

Json answer_json(const Answer& answer) {
  if (!answer.is_text()) return answer.value();
  // Text that does not parse comes back as a discarded value, which is_discarded() tells apart
  // from JSON null.
  return Json::parse(answer.text(), nullptr, /*allow_exceptions=*/false);
}

}  // namespace qm::commands

namespace qm {

std::string dump_json(const commands::Answer& answer) {
  if (answer.is_text()) return std::string(answer.text());
  return dump_json(answer.value());
}

}  // namespace qm
