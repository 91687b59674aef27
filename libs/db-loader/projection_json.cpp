#include "db-loader/projection_json.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "core/json_writer.h"
#include "db-loader/document_values.h"

namespace qm {
namespace {

// The union of the ids of one kind of map over every month, with their decimal-text keys in byte order
// ("10" before "2"), worked out once for the document; each month's map is then written in that order.
class IdKeys {
 public:
  IdKeys(const std::vector<ProjectionMonth>& months, IdAmounts ProjectionMonth::*member) {
    // Months mostly repeat the ids before them: only a month with a new id changes the set.
    std::vector<int64_t> added;
    for (const ProjectionMonth& month : months) {
      match(month.*member, [&](size_t i, const std::pair<int64_t, double>& entry) {
        if (i == kNotFound) added.push_back(entry.first);
      });
      if (added.empty()) continue;
      std::sort(added.begin(), added.end());
      const auto middle = static_cast<std::ptrdiff_t>(ids_.size());
      ids_.insert(ids_.end(), added.begin(), added.end());
      std::inplace_merge(ids_.begin(), ids_.begin() + middle, ids_.end());
      ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
      added.clear();
    }
    present_.assign(ids_.size(), nullptr);
    keys_.reserve(ids_.size());
    for (int64_t id : ids_) keys_.push_back(JsonKey::of_integer(id));
    by_text_.resize(ids_.size());
    for (uint32_t i = 0; i < by_text_.size(); ++i) by_text_[i] = i;
    // Byte order of the decimal texts: "10" before "2".
    std::sort(by_text_.begin(), by_text_.end(), [&](uint32_t a, uint32_t b) { return key_text(a) < key_text(b); });
  }

  // The amounts as an object of id → cents; every id of amounts is one of the set's, and of an id that
  // appears twice the last amount counts, as an object keeps one value per key.
  void write(JsonWriter& out, const IdAmounts& amounts) {
    match(amounts, [&](size_t i, const std::pair<int64_t, double>& entry) {
      if (i != kNotFound) present_[i] = &entry.second;
    });
    out.begin_object();
    for (uint32_t index : by_text_) {
      if (present_[index] == nullptr) continue;
      member(out, keys_[index], Money{*present_[index]});
      present_[index] = nullptr;
    }
    out.end_object();
  }

 private:
  static constexpr size_t kNotFound = static_cast<size_t>(-1);

  // Calls found(position in ids_, entry) for each entry of amounts, kNotFound when ids_ lacks its id.
  // Amounts normally ascend as ids_ does, which makes this one merge walk, but any order is found.
  template <typename Found>
  void match(const IdAmounts& amounts, Found found) const {
    size_t i = 0;
    for (const auto& entry : amounts) {
      if (i >= ids_.size() || ids_[i] > entry.first) i = 0;
      while (i < ids_.size() && ids_[i] < entry.first) ++i;
      found(i < ids_.size() && ids_[i] == entry.first ? i : kNotFound, entry);
    }
  }

  std::string_view key_text(uint32_t index) const {
    return std::string_view(keys_[index].bytes() + 1, keys_[index].size() - 3);
  }

  std::vector<int64_t> ids_;  // ascending, distinct
  std::vector<JsonKey> keys_;  // of each id
  std::vector<uint32_t> by_text_;
  std::vector<const double*> present_;
};

struct DocumentKeys {
  IdKeys accounts;
  IdKeys streams;
  IdKeys bills;
};

void write_item(JsonWriter& out, const OneTimeIncome& item) {
  out.begin_object();
  member(out, "amount", Money{item.amount});
  member(out, "deposit_account_id", item.deposit_account_id);
  member(out, "id", item.id);
  member(out, "label", item.label);
  member(out, "planned_month", item.planned_month);
  out.end_object();
}

void write_item(JsonWriter& out, const OneTimeExpense& item) {
  out.begin_object();
  member(out, "amount", Money{item.amount});
  member(out, "id", item.id);
  member(out, "label", item.label);
  member(out, "pay_from_account_id", item.pay_from_account_id);
  member(out, "planned_month", item.planned_month);
  out.end_object();
}

void write_item(JsonWriter& out, const OneTimeTransfer& item) {
  out.begin_object();
  member(out, "amount", Money{item.amount});
  member(out, "from_account_id", item.from_account_id);
  member(out, "id", item.id);
  member(out, "label", item.label);
  member(out, "planned_month", item.planned_month);
  member(out, "to_account_id", item.to_account_id);
  out.end_object();
}

template <typename Item>
void write_items(JsonWriter& out, const std::vector<Item>& items) {
  write_array(out, items, [](JsonWriter& o, const Item& item) { write_item(o, item); });
}

void write_month_record(JsonWriter& out, const ProjectionMonth& month, const std::string& text,
                        DocumentKeys& keys) {
  out.begin_object();
  out.key("account_balances");
  keys.accounts.write(out, month.account_balances);
  member(out, "active_scenario_id", month.active_scenario_id);
  member(out, "active_scenario_name", month.active_scenario_name);
  out.key("bills_applied");
  keys.bills.write(out, month.bills_applied);
  out.key("income_applied");
  keys.streams.write(out, month.income_applied);
  member(out, "month", text);
  member(out, "net_worth", Money{month.net_worth});
  out.key("one_time_expenses");
  write_items(out, month.one_time_expenses);
  out.key("one_time_income");
  write_items(out, month.one_time_income);
  out.key("one_time_transfers");
  write_items(out, month.one_time_transfers);
  member(out, "total_expenses", Money{month.total_expenses});
  member(out, "total_income", Money{month.total_income});
  out.end_object();
}

// The months in the byte order of their texts, one per text (the last month of a text counts). A run's
// months already ascend, and four-digit years keep their texts in that order too.
std::vector<uint32_t> month_order(const std::vector<std::string>& texts) {
  std::vector<uint32_t> order(texts.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  if (std::adjacent_find(texts.begin(), texts.end(), std::greater_equal<>()) == texts.end()) return order;
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return texts[a] < texts[b]; });
  std::vector<uint32_t> last;
  for (uint32_t i : order) {
    if (!last.empty() && texts[last.back()] == texts[i]) {
      last.back() = i;
    } else {
      last.push_back(i);
    }
  }
  return last;
}

// id (decimal text) → name, keys in byte order.
void write_names(JsonWriter& out, const std::map<int64_t, std::string>& names) {
  std::vector<std::pair<std::string, const std::string*>> entries;
  entries.reserve(names.size());
  for (const auto& [id, name] : names) entries.emplace_back(std::to_string(id), &name);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  out.begin_object();
  for (const auto& [key, name] : entries) {
    out.key_bytes(key);
    out.string(*name);
  }
  out.end_object();
}

}  // namespace

std::string projection_json(const ProjectionResult& result) {
  DocumentKeys keys{IdKeys(result.months, &ProjectionMonth::account_balances),
                    IdKeys(result.months, &ProjectionMonth::income_applied),
                    IdKeys(result.months, &ProjectionMonth::bills_applied)};
  std::vector<std::string> texts;
  texts.reserve(result.months.size());
  for (const ProjectionMonth& month : result.months) texts.push_back(month_text(month.month));

  JsonWriter out;
  out.begin_object();
  out.key("accounts");
  write_names(out, result.accounts);
  out.key("chart_series");
  out.begin_array();
  out.end_array();
  member(out, "end_month", result.end_month);
  out.key("generated_at");
  out.null();
  out.key("months");
  out.begin_object();
  bool reserved = false;
  for (uint32_t i : month_order(texts)) {
    const size_t before = out.size();
    out.key_bytes(texts[i]);
    write_month_record(out, result.months[i], texts[i], keys);
    if (!reserved) {
      // Months are much alike in size: the first one tells how much room the rest will take.
      out.reserve((out.size() - before) * (result.months.size() + result.months.size() / 8));
      reserved = true;
    }
  }
  out.end_object();
  member(out, "sandbox_id", result.sandbox_id);
  out.key("scenarios");
  write_names(out, result.scenarios);
  member(out, "start_month", result.start_month);
  out.end_object();
  return out.take();
}

}  // namespace qm
