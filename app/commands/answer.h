// A command's answer: a JSON value, or a document that the command wrote straight to JSON text (the large
// documents, which would cost more as a tree than as text). Either passes through to the page as text.
#pragma once

#include <string>

#include "core/json.h"
#include "core/json_writer.h"

namespace qm::commands {

// JSON text that a command wrote itself; it is sent on as it stands.
struct JsonText {
  std::string text;
};

class Answer {
 public:
  Answer() = default;  // JSON null
  Answer(Json value) : value_(std::move(value)) {}
  Answer(JsonText text) : text_(std::move(text.text)), is_text_(true) {}

  bool is_text() const { return is_text_; }
  // The value of a non-text answer.
  const Json& value() const { return value_; }
  // The text of a text answer.
  const std::string& text() const { return text_; }

 private:
  Json value_;
  std::string text_;
  bool is_text_ = false;
};

// The answer as the writer's next value, without a second pass over a text answer.
void write_answer(JsonWriter& out, const Answer& answer);

// {"ok": ANSWER}, as the window's bridge and the invoker's batch send a successful call; a text answer is
// put in as it stands.
std::string ok_envelope(const Answer& answer);

// The answer as a JSON value: a text answer parsed back, for tests and callers that need a tree. Never
// throws.
Json answer_json(const Answer& answer);

}  // namespace qm::commands

namespace qm {

// The answer's JSON text: the value as dump_json writes it, or the text as it stands. Beside dump_json of
// a value, so that dump_json(reply.value) means the same for either kind of answer.
std::string dump_json(const commands::Answer& answer);

}  // namespace qm
