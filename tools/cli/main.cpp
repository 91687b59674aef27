// quillmarsh-cli: runs the program's commands from a shell, for development and tests.
//   setup                 set the database up as start-up does
//   call NAME [ARGS|-]    one command; ARGS is the JSON argument object (default {}, - reads standard input)
//   batch                 one {"cmd": NAME, "args": {...}} a line on standard input, one answer a line out
//   commands              the names the dispatcher handles
// Exit codes of call: 0 answer, 1 CommandError, 2 bridge rejection, 3 usage error. setup, call and batch exit with
// 1 at once, having done nothing, when the environment gives no database path.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/commands/dispatch.h"
#include "app/db_path.h"
#include "app/env.h"
#include "app/setup_db.h"
#include "core/clock.h"
#include "core/file_size_limit.h"
#include "core/file_system.h"
#include "core/json.h"
#include "core/json_input.h"
#include "core/memory_reuse.h"

namespace {

using qm::Json;
using qm::commands::Reply;

constexpr int kExitOk = 0;
constexpr int kExitCommandError = 1;
constexpr int kExitRejected = 2;
constexpr int kExitUsage = 3;

constexpr std::string_view kUsage = "usage: quillmarsh-cli setup | call NAME [ARGS|-] | batch | commands";

int usage_error(std::string_view reason = {}) {
  if (!reason.empty()) std::cerr << "quillmarsh-cli: " << reason << "\n";
  std::cerr << kUsage << "\n";
  return kExitUsage;
}

void print_line(const Json& value) {
  std::cout << qm::dump_json(value) << "\n";
}

int run_call(const qm::commands::Context& context, std::string_view name, const std::string& args_text) {
  Json args = qm::parse_json(args_text);
  if (args.is_discarded()) return usage_error("ARGS is not valid JSON");
  Reply reply = qm::commands::dispatch_command(context, name, args);
  switch (reply.kind) {
    case Reply::Kind::kOk:
      std::cout << qm::dump_json(reply.value) << "\n";
      return kExitOk;
    case Reply::Kind::kError:
      print_line(qm::commands::serialize_command_error(reply.error));
      return kExitCommandError;
    case Reply::Kind::kRejected:
      print_line(Json(reply.rejection));
      return kExitRejected;
  }
  return kExitRejected;
}

// One line of a batch: its answer line, or a rejection naming what is wrong with the line.
std::string batch_answer(const qm::commands::Context& context, const std::string& line) {
  Json call = qm::parse_json(line);
  auto rejected = [](std::string_view text) { return qm::dump_json(Json{{"rejected", text}}); };
  if (call.is_discarded()) return rejected("batch line is not valid JSON");
  if (!call.is_object()) return rejected("batch line is not a JSON object");
  auto cmd = call.find("cmd");
  if (cmd == call.end() || !cmd->is_string()) return rejected("batch line has no \"cmd\" string");
  // The arguments are read where they lie: a copy of the tree would recurse once per level of nesting.
  static const Json kNoArgs = Json::object();
  auto args_it = call.find("args");
  const Json& args = args_it != call.end() ? *args_it : kNoArgs;
  Reply reply = qm::commands::dispatch_command(context, cmd->get<std::string>(), args);
  switch (reply.kind) {
    case Reply::Kind::kOk:
      return qm::commands::ok_envelope(std::move(reply.value));
    case Reply::Kind::kError:
      return qm::dump_json(Json{{"error", qm::commands::serialize_command_error(reply.error)}});
    case Reply::Kind::kRejected:
      break;
  }
  return rejected(reply.rejection);
}

int run_batch(const qm::commands::Context& context) {
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;  // blank lines carry no call
    std::cout << batch_answer(context, line) << "\n";
    std::cout.flush();
  }
  return kExitOk;
}

int run_setup(const qm::commands::Context& context) {
  qm::RealFileSystem files;
  qm::setup_db(context.env, files, context.clock, std::cerr);
  return kExitOk;
}

int run_call_verb(const qm::commands::Context& context, const std::vector<std::string_view>& args) {
  std::string args_text = "{}";
  if (args.size() == 3) {
    if (args[2] == "-") {
      args_text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
      args_text = std::string(args[2]);
    }
  }
  return run_call(context, args[1], args_text);
}

// The verbs that reach the database, once their words are right; they all refuse at once, before anything is
// read, opened or created, when the environment gives no database path.
int run_database_verb(const qm::commands::Context& context, const std::vector<std::string_view>& args) {
  if (auto path = qm::db_path(context.env); !path) {
    std::cerr << "quillmarsh-cli: " << path.error() << "\n";
    return kExitCommandError;
  }
  if (args[0] == "setup") return run_setup(context);
  if (args[0] == "batch") return run_batch(context);
  return run_call_verb(context, args);
}

}  // namespace

int main(int argc, char** argv) {
  qm::fail_writes_past_the_file_size_limit();
  qm::keep_freed_memory_for_reuse();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return usage_error();

  qm::SystemClock clock;
  qm::ProcessEnv env;
  qm::commands::Context context{clock, env};

  std::string_view verb = args[0];
  if (verb == "commands" && args.size() == 1) {
    for (const std::string& name : qm::commands::command_names()) std::cout << name << "\n";
    return kExitOk;
  }
  if (((verb == "setup" || verb == "batch") && args.size() == 1) ||
      (verb == "call" && (args.size() == 2 || args.size() == 3))) {
    return run_database_verb(context, args);
  }
  return usage_error();
}
