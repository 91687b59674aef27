/*
 * Turns what a writer or reader returned into a command's answer, with one shared path for
 * failures: work_error puts the command's name in front.
 */
#include "app/commands/command_steps.h"

namespace qm::commands {

CommandResult record_answer(std::string_view command, WriteResult<Json>&& written) {
  if (!written) return std::unexpected(work_error(command, written.error()));
  return std::move(*written);
}

CommandResult null_answer(std::string_view command, const WriteResult<void>& written) {
  if (!written) return std::unexpected(work_error(command, written.error()));
  return Json(nullptr);
}

CommandResult rows_answer(std::string_view command, LoadResult<std::vector<RecordObject>>&& rows) {
  if (!rows) return std::unexpected(work_error(command, rows.error()));
  // Made an array up front, so zero rows answer [] and not null.
  Json answer = Json::array();
  for (RecordObject& row : *rows) answer.push_back(std::move(row));
  return answer;
}

}  // namespace qm::commands
