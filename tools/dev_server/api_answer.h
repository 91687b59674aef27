// The HTTP answer to one command's reply, so that a view gets the same message and code over HTTP as in
// the window shell.
#pragma once

#include <string>

#include "app/commands/dispatch.h"

namespace qm::dev_server {

struct HttpAnswer {
  int status = 200;
  commands::TextSpan body;  // JSON text, in the buffer the command wrote it in
};

// 200 with the answer, moved out of the reply; 400 with {"detail": TEXT} for a CommandError (its detail, or
// its code when the detail is empty) and for a bridge rejection (its text).
HttpAnswer answer_for(commands::Reply reply);

// {"detail": TEXT}.
std::string detail_body(const std::string& text);

}  // namespace qm::dev_server
