/*
 * Checks the status and exact body text for a success, an error with and without detail, and a
 * rejection.
 */
#include "tools/dev_server/api_answer.h"

#include <gtest/gtest.h>

namespace qm::dev_server {
namespace {

TEST(AnswerFor, GivesTheInShellMessage) {
  commands::Reply ok;
  ok.value = commands::Answer(Json{{"id", 1}});
  EXPECT_EQ(answer_for(ok).status, 200);
  // The reply is passed by value, so each call moves from its own copy and `ok` can be asked
  // again.
  EXPECT_EQ(answer_for(ok).body.text(), R"({"id":1})");

  commands::Reply failed;
  failed.kind = commands::Reply::Kind::kError;
  failed.error = {"error", "open db: unable to open database file"};
  EXPECT_EQ(answer_for(failed).status, 400);
  EXPECT_EQ(answer_for(failed).body.text(), R"({"detail":"open db: unable to open database file"})");

  // The kind is still kError here; only the empty detail makes the code the message.
  failed.error = {"confirm_required", ""};
  EXPECT_EQ(answer_for(failed).body.text(), R"({"detail":"confirm_required"})");

  commands::Reply rejected;
  rejected.kind = commands::Reply::Kind::kRejected;
  rejected.rejection = "Command nope not found";
  EXPECT_EQ(answer_for(rejected).status, 400);
  EXPECT_EQ(answer_for(rejected).body.text(), R"({"detail":"Command nope not found"})");
}

}  // namespace
}  // namespace qm::dev_server
