#include "tools/dev_server/api_answer.h"

namespace qm::dev_server {

std::string detail_body(const std::string& text) { return dump_json(Json{{"detail", text}}); }

HttpAnswer answer_for(const commands::Reply& reply) {
  switch (reply.kind) {
    case commands::Reply::Kind::kOk:
      return {200, dump_json(reply.value)};
    case commands::Reply::Kind::kError:
      return {400, detail_body(reply.error.detail.empty() ? reply.error.code : reply.error.detail)};
    case commands::Reply::Kind::kRejected:
      break;
  }
  return {400, detail_body(reply.rejection)};
}

}  // namespace qm::dev_server
