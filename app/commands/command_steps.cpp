#include "app/commands/command_steps.h"

#include "db-loader/row_json.h"

namespace qm::commands {

CommandResult record_answer(std::string_view command, WriteResult<Json>&& written) {
  if (!written) return std::unexpected(work_error(command, written.error()));
  return std::move(*written);
}

CommandResult null_answer(std::string_view command, const WriteResult<void>& written) {
  if (!written) return std::unexpected(work_error(command, written.error()));
  return Json(nullptr);
}

CommandResult list_rows_command(const Context& context, std::string_view command, std::string_view sql,
                                std::span<const db::Value> params) {
  return on_read_only(context, [&](db::Connection& conn) -> CommandResult {
    auto rows = query_json_rows(conn, sql, params);
    if (!rows) return std::unexpected(work_error(command, rows.error()));
    Json answer = Json::array();
    for (RecordObject& row : *rows) answer.push_back(std::move(row));
    return answer;
  });
}

}  // namespace qm::commands
