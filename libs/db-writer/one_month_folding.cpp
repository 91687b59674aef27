#include "db-writer/one_month_folding.h"

#include "core/date.h"

namespace qm {

namespace {

// The row after r when it belongs to the same bill and falls in the very next month.
const FoldRow* next_row(std::span<const FoldRow> rows, size_t i) {
  const FoldRow& r = rows[i];
  if (i + 1 >= rows.size() || rows[i + 1].bill_id != r.bill_id) return nullptr;
  if (r.month.size() < 7) return nullptr;
  if (rows[i + 1].month != next_month_text(r.month)) return nullptr;
  return &rows[i + 1];
}

// The lasting amount in force while a bill's rows are walked. A plain pair rather than an optional: GCC 12
// warns falsely about reading an optional<double> here.
struct InForce {
  bool known = false;
  double amount = 0.0;

  bool equals(const std::optional<double>& value) const { return known && value.has_value() && *value == amount; }
  void take(const std::optional<double>& value) {
    known = value.has_value();
    amount = value.value_or(0.0);
  }
  void clear() { known = false; }
};

}  // namespace

std::vector<FoldStep> plan_one_month_folding(std::span<const FoldRow> rows,
                                             const std::set<int64_t>& escalating_bills) {
  std::vector<FoldStep> steps;
  InForce in_force;
  for (size_t i = 0; i < rows.size(); ++i) {
    const FoldRow& r = rows[i];
    if (i == 0 || rows[i - 1].bill_id != r.bill_id) in_force.clear();
    const bool escalates = escalating_bills.contains(r.bill_id);

    if (!r.is_resume) {
      const FoldRow* n = next_row(rows, i);
      if (n != nullptr &&
          (n->is_resume || in_force.equals(n->value) || (r.source == "statement" && n->source == "statement"))) {
        steps.push_back({r.id, FoldAction::kMarkOneMonth});
        continue;  // the amount in force stays; the walk goes on with n
      }
      if (!escalates && in_force.equals(r.value)) {
        steps.push_back({r.id, FoldAction::kDelete});
      } else {
        in_force.take(r.value);
      }
      continue;
    }

    if (!in_force.known) {
      steps.push_back({r.id, FoldAction::kDelete});
    } else {
      in_force.clear();
    }
  }
  return steps;
}

}  // namespace qm
