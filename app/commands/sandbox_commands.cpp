/*
 * Turns the JSON arguments of the sandbox commands into calls on the database functions that write
 * and list sandboxes. The four writing commands share one path: the arguments are taken out first,
 * then a lambda given to on_read_write receives the connection, reads the body, calls the writer
 * and wraps the result under the command's name. The list command needs no arguments and hands its
 * row reader to list_rows_command.
 */
#include "app/commands/sandbox_commands.h"

#include "app/commands/body_fields.h"
#include "app/commands/command_steps.h"
#include "db-loader/listed_rows.h"
#include "db-writer/sandboxes/sandbox_copy.h"
#include "db-writer/sandboxes/sandbox_sessions.h"

namespace qm::commands {
namespace {

// The four fields, each present only when of its kind; nothing is trimmed or refused here.
SandboxSessionFields read_session_fields(const Json& body) {
  // The values are matched by position, so their order must follow the members of
  // SandboxSessionFields.
  return {body_text(body, "label"), body_text(body, "notes"), body_int(body, "is_archived"),
          body_text(body, "color")};
}

}  // namespace

// Only a missing label is refused; an empty one is text and passes. An is_archived that is absent
// or of another kind is stored as 0.
CommandResult create_sandbox_command(const Context& context, const CallArgs& args) {
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    SandboxSessionFields fields = read_session_fields(body);
    if (!fields.label) return std::unexpected(command_error_from_str("label required"));
    return record_answer("create_sandbox",
                         create_sandbox_session(conn, *fields.label, fields.notes,
                                                fields.is_archived.value_or(0), fields.color));
  });
}

// There is no label check, because an absent field keeps its stored value. Null counts as absent,
// so it cannot clear the notes, while an empty text replaces them.
CommandResult update_sandbox_command(const Context& context, const CallArgs& args) {
  const int64_t sandbox_id = args.integer("sandboxId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    return record_answer("update_sandbox",
                         update_sandbox_session(conn, sandbox_id, read_session_fields(body)));
  });
}

CommandResult delete_sandbox_command(const Context& context, const CallArgs& args) {
  const int64_t sandbox_id = args.integer("sandboxId");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    return null_answer("delete_sandbox", delete_sandbox_session(conn, sandbox_id));
  });
}

// The copy needs a label of its own and never borrows the source's. That is checked before the
// source is looked up, so a bad body with an unknown id reports the label.
CommandResult duplicate_sandbox_command(const Context& context, const CallArgs& args) {
  const int64_t source_id = args.integer("sandboxId");
  const Json& body = args.json("body");
  return on_read_write(context, [&](db::Connection& conn) -> CommandResult {
    // is_archived is read with the others but not used: a copy starts unarchived.
    SandboxSessionFields fields = read_session_fields(body);
    if (!fields.label) return std::unexpected(command_error_from_str("label required"));
    return record_answer("duplicate_sandbox", duplicate_sandbox_session(conn, source_id, *fields.label,
                                                                        fields.notes, fields.color));
  });
}

CommandResult list_sandboxes_command(const Context& context, const CallArgs& /*args*/) {
  return list_rows_command(context, "list_sandboxes", read_listed_sandboxes);
}

}  // namespace qm::commands
