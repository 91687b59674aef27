// A command's answer: a JSON value, or a document that the command wrote straight to JSON text (the large
// documents, which would cost more as a tree than as text). Either passes through to the page as text; a
// document written into its envelope goes to the page in the buffer it was written in.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/json.h"
#include "core/json_writer.h"

namespace qm::commands {

// JSON text that a command wrote itself; it is sent on as it stands.
struct JsonText {
  std::string text;
};

// JSON text and the buffer that holds it, with whatever lies around it there.
struct TextSpan {
  std::string buffer;
  size_t offset = 0;
  size_t size = 0;

  std::string_view text() const { return std::string_view(buffer).substr(offset, size); }
};

class Answer {
 public:
  Answer() = default;  // JSON null
  Answer(Json value) : value_(std::move(value)) {}
  Answer(JsonText text) : text_(std::move(text.text)), form_(Form::kText) {}

  // A document written by `write(JsonWriter&)` straight into the envelope of a successful answer,
  // {"ok": DOCUMENT}, so that the bridge can send the buffer as it was written.
  template <typename Write>
  static Answer written_in_envelope(Write write) {
    JsonWriter out;
    open_envelope(out);
    write(out);
    out.end_object();
    Answer answer;
    answer.text_ = out.take();
    answer.form_ = Form::kInEnvelope;
    return answer;
  }

  bool is_text() const { return form_ != Form::kValue; }
  // The value of a non-text answer.
  const Json& value() const { return value_; }
  // The text of a text answer, without its envelope.
  std::string_view text() const;

 private:
  friend std::string ok_envelope(Answer&& answer);
  friend TextSpan take_json_text(Answer&& answer);

  enum class Form { kValue, kText, kInEnvelope };

  // {"ok": before the document.
  static void open_envelope(JsonWriter& out);

  Json value_;
  std::string text_;  // of a text answer, its envelope too when kInEnvelope
  Form form_ = Form::kValue;
};

// The answer's JSON text, moved out of the answer without a copy when it is text; a value is written.
TextSpan take_json_text(Answer&& answer);

// The answer as the writer's next value, without a second pass over a text answer.
void write_answer(JsonWriter& out, const Answer& answer);

// {"ok": ANSWER}, as the window's bridge and the invoker's batch send a successful call; a text answer is
// put in as it stands, and one written in its envelope is moved out as it is.
std::string ok_envelope(const Answer& answer);
std::string ok_envelope(Answer&& answer);

// The answer as a JSON value: a text answer parsed back, for tests and callers that need a tree. Never
// throws.
Json answer_json(const Answer& answer);

}  // namespace qm::commands

namespace qm {

// The answer's JSON text: the value as dump_json writes it, or the text as it stands. Beside dump_json of
// a value, so that dump_json(reply.value) means the same for either kind of answer.
std::string dump_json(const commands::Answer& answer);

}  // namespace qm
