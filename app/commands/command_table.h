// The table of every command the page can call: its name, its body and its arguments with their kinds. The
// dev server's routes and the page's API table name the same commands (tools/dev_server/command_tables_test).
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "app/commands/call_args.h"
#include "app/commands/command_frame.h"

namespace qm::commands {

// Up to three arguments, in the order they are taken.
class ArgList {
 public:
  constexpr ArgList() = default;
  constexpr ArgList(std::initializer_list<ArgDef> list) {
    for (const ArgDef& a : list) items_[count_++] = a;
  }
  constexpr const ArgDef* begin() const { return items_.data(); }
  constexpr const ArgDef* end() const { return items_.data() + count_; }
  constexpr size_t size() const { return count_; }

 private:
  std::array<ArgDef, 3> items_{};
  size_t count_ = 0;
};

struct CommandRow {
  std::string_view name;
  CommandBody body;
  ArgList args;
};

// All commands, in table order.
std::span<const CommandRow> command_table();

// The row whose name equals the text byte for byte, or null.
const CommandRow* find_command_row(std::string_view name);

}  // namespace qm::commands
