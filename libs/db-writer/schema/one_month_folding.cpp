#include "db-writer/schema/one_month_folding.h"

#include "core/date.h"

namespace qm {

namespace {

bool is_set_or_resume(const FoldRow& row) {
  return row.kind == FoldKind::kSet || row.kind == FoldKind::kResume;
}

// The next 'set' or 'resume' row after r when it belongs to the same bill and falls in the very next month;
// rows of other kinds in between do not break the pair.
const FoldRow* next_row(std::span<const FoldRow> rows, size_t i) {
  const FoldRow& r = rows[i];
  size_t j = i + 1;
  while (j < rows.size() && rows[j].bill_id == r.bill_id && !is_set_or_resume(rows[j])) ++j;
  if (j >= rows.size() || rows[j].bill_id != r.bill_id) return nullptr;
  if (r.month.size() < 7) return nullptr;
  if (rows[j].month != next_month_text(r.month)) return nullptr;
  return &rows[j];
}

// The lasting amount in force while a bill's rows are walked: nothing, a known amount, or an amount that a
// 'percent' or 'ends' row changed (no 'set' repeats it, but a 'resume' undoes it). A plain struct rather
// than an optional: GCC 12 warns falsely about reading an optional<double> here.
struct InForce {
  enum class State { kNothing, kKnown, kChanged };
  State state = State::kNothing;
  double amount = 0.0;

  bool equals(const std::optional<double>& value) const {
    return state == State::kKnown && value.has_value() && *value == amount;
  }
  void take(const std::optional<double>& value) {
    if (!value.has_value()) {
      clear();
      return;
    }
    state = State::kKnown;
    amount = *value;
  }
  void clear() { state = State::kNothing; }
};

}  // namespace

std::vector<FoldStep> plan_one_month_folding(std::span<const FoldRow> rows,
                                             const std::set<int64_t>& escalating_bills) {
  std::vector<FoldStep> steps;
  InForce in_force;
  for (size_t i = 0; i < rows.size(); ++i) {
    const FoldRow& r = rows[i];
    if (i == 0 || rows[i - 1].bill_id != r.bill_id) in_force = InForce();

    switch (r.kind) {
      case FoldKind::kPercent:
      case FoldKind::kEnds:
        in_force.state = InForce::State::kChanged;
        break;

      case FoldKind::kSet: {
        const FoldRow* n = next_row(rows, i);
        if (n != nullptr && (n->kind == FoldKind::kResume || in_force.equals(n->value) ||
                             (r.source == "statement" && n->source == "statement"))) {
          steps.push_back({r.id, FoldAction::kMarkOneMonth});  // the amount in force stays
        } else if (!escalating_bills.contains(r.bill_id) && in_force.equals(r.value)) {
          steps.push_back({r.id, FoldAction::kDelete});
        } else {
          in_force.take(r.value);
        }
        break;
      }

      case FoldKind::kResume:
        if (in_force.state == InForce::State::kNothing) {
          steps.push_back({r.id, FoldAction::kDelete});
        } else {
          in_force.clear();
        }
        break;
    }
  }
  return steps;
}

}  // namespace qm
