#include "app/commands/answer.h"

namespace qm::commands {

void write_answer(JsonWriter& out, const Answer& answer) {
  if (answer.is_text()) {
    out.raw(answer.text());
  } else {
    write_json(out, answer.value());
  }
}

std::string ok_envelope(const Answer& answer) {
  JsonWriter out;
  out.begin_object();
  out.key("ok");
  write_answer(out, answer);
  out.end_object();
  return out.take();
}

Json answer_json(const Answer& answer) {
  if (!answer.is_text()) return answer.value();
  return Json::parse(answer.text(), nullptr, /*allow_exceptions=*/false);
}

}  // namespace qm::commands

namespace qm {

std::string dump_json(const commands::Answer& answer) {
  if (answer.is_text()) return answer.text();
  return dump_json(answer.value());
}

}  // namespace qm
