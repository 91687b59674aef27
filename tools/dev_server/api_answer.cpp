/*
 * Turns a command's reply into an HTTP status and a JSON body, with errors and rejections sharing
 * one path that wraps their text under status 400.
 */
#include "tools/dev_server/api_answer.h"

#include <utility>

namespace qm::dev_server {
namespace {

HttpAnswer detail_answer(const std::string& text) {
  std::string body = detail_body(text);
  // Read before the move, since a moved-from string no longer tells its length.
  const size_t size = body.size();
  return {400, {std::move(body), 0, size}};
}

}  // namespace

std::string detail_body(const std::string& text) {
  return dump_json(Json{{"detail", text}});
}

HttpAnswer answer_for(commands::Reply reply) {
  switch (reply.kind) {
    case commands::Reply::Kind::kOk:
      return {200, commands::take_json_text(std::move(reply.value))};
    case commands::Reply::Kind::kError:
      return detail_answer(reply.error.detail.empty() ? reply.error.code : reply.error.detail);
    case commands::Reply::Kind::kRejected:
      break;
  }
  return detail_answer(reply.rejection);
}

}  // namespace qm::dev_server
