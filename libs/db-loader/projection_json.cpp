#include "db-loader/projection_json.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/amounts.h"
#include "db-loader/document_values.h"

namespace qm {
namespace {

using Object = Json::object_t;

// Adds a key that sorts after every key already there, as each object here is built in key order: the insert
// then costs no search (a key out of order is still placed right, only slower).
template <typename Key>
void put(Object& object, Key&& key, Json value) {
  object.emplace_hint(object.end(), std::forward<Key>(key), std::move(value));
}

template <typename T>
Json optional_json(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

constexpr size_t kNotFound = static_cast<size_t>(-1);

// Calls found(position in ids, entry) for each entry of amounts, kNotFound when ids lacks its id. ids is
// ascending and distinct; amounts normally is too, which makes this one merge walk, but any order is found.
template <typename Found>
void match_ids(const std::vector<int64_t>& ids, const IdAmounts& amounts, Found found) {
  size_t i = 0;
  for (const auto& entry : amounts) {
    if (i >= ids.size() || ids[i] > entry.first) i = 0;
    while (i < ids.size() && ids[i] < entry.first) ++i;
    found(i < ids.size() && ids[i] == entry.first ? i : kNotFound, entry);
  }
}

// The decimal-text keys of a set of ids in byte order ("10" before "2"), worked out once for the document;
// each map of amounts is then written in that order.
class IdKeys {
 public:
  explicit IdKeys(std::vector<int64_t> ids) : ids_(std::move(ids)) {
    std::sort(ids_.begin(), ids_.end());
    ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
    present_.assign(ids_.size(), nullptr);
    texts_.reserve(ids_.size());
    for (int64_t id : ids_) texts_.push_back(std::to_string(id));
    by_text_.resize(ids_.size());
    for (uint32_t i = 0; i < by_text_.size(); ++i) by_text_[i] = i;
    std::sort(by_text_.begin(), by_text_.end(),
              [&](uint32_t a, uint32_t b) { return texts_[a] < texts_[b]; });
  }

  Json object(const IdAmounts& amounts) {
    std::vector<const std::pair<int64_t, double>*> unknown;
    match_ids(ids_, amounts, [&](size_t i, const std::pair<int64_t, double>& entry) {
      if (i == kNotFound) {
        unknown.push_back(&entry);
      } else {
        present_[i] = &entry.second;
      }
    });
    Json out = Json::object();
    Object& object = out.get_ref<Object&>();
    for (uint32_t index : by_text_) {
      if (present_[index] == nullptr) continue;
      put(object, texts_[index], money_json(*present_[index]));
      present_[index] = nullptr;
    }
    for (const auto* entry : unknown)
      object.insert_or_assign(std::to_string(entry->first), money_json(entry->second));
    return out;
  }

 private:
  std::vector<int64_t> ids_;
  std::vector<std::string> texts_;
  std::vector<uint32_t> by_text_;
  std::vector<const double*> present_;
};

// Every id that one of the months' maps holds; months mostly repeat the ids before them.
std::vector<int64_t> ids_of(const std::vector<ProjectionMonth>& months, IdAmounts ProjectionMonth::*member) {
  std::vector<int64_t> ids;
  std::vector<int64_t> added;
  for (const ProjectionMonth& month : months) {
    match_ids(ids, month.*member, [&](size_t i, const std::pair<int64_t, double>& entry) {
      if (i == kNotFound) added.push_back(entry.first);
    });
    if (added.empty()) continue;
    ids.insert(ids.end(), added.begin(), added.end());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    added.clear();
  }
  return ids;
}

Json item_json(const OneTimeIncome& item) {
  Json out = Json::object();
  Object& object = out.get_ref<Object&>();
  put(object, "amount", money_json(item.amount));
  put(object, "deposit_account_id", optional_json(item.deposit_account_id));
  put(object, "id", item.id);
  put(object, "label", optional_json(item.label));
  put(object, "planned_month", month_text(item.planned_month));
  return out;
}

Json item_json(const OneTimeExpense& item) {
  Json out = Json::object();
  Object& object = out.get_ref<Object&>();
  put(object, "amount", money_json(item.amount));
  put(object, "id", item.id);
  put(object, "label", optional_json(item.label));
  put(object, "pay_from_account_id", optional_json(item.pay_from_account_id));
  put(object, "planned_month", month_text(item.planned_month));
  return out;
}

Json item_json(const OneTimeTransfer& item) {
  Json out = Json::object();
  Object& object = out.get_ref<Object&>();
  put(object, "amount", money_json(item.amount));
  put(object, "from_account_id", optional_json(item.from_account_id));
  put(object, "id", item.id);
  put(object, "label", optional_json(item.label));
  put(object, "planned_month", month_text(item.planned_month));
  put(object, "to_account_id", optional_json(item.to_account_id));
  return out;
}

template <typename Item>
Json items_json(const std::vector<Item>& items) {
  Json out = Json::array();
  Json::array_t& array = out.get_ref<Json::array_t&>();
  array.reserve(items.size());
  for (const Item& item : items) array.push_back(item_json(item));
  return out;
}

struct DocumentKeys {
  IdKeys accounts;
  IdKeys streams;
  IdKeys bills;
};

Json month_json(const ProjectionMonth& month, const std::string& text, DocumentKeys& keys) {
  Json out = Json::object();
  Object& object = out.get_ref<Object&>();
  put(object, "account_balances", keys.accounts.object(month.account_balances));
  put(object, "active_scenario_id", optional_json(month.active_scenario_id));
  put(object, "active_scenario_name", month.active_scenario_name);
  put(object, "bills_applied", keys.bills.object(month.bills_applied));
  put(object, "income_applied", keys.streams.object(month.income_applied));
  put(object, "month", text);
  put(object, "net_worth", money_json(month.net_worth));
  put(object, "one_time_expenses", items_json(month.one_time_expenses));
  put(object, "one_time_income", items_json(month.one_time_income));
  put(object, "one_time_transfers", items_json(month.one_time_transfers));
  put(object, "total_expenses", money_json(month.total_expenses));
  put(object, "total_income", money_json(month.total_income));
  return out;
}

std::vector<int64_t> ids_of(const IdAmounts& amounts) {
  std::vector<int64_t> ids;
  ids.reserve(amounts.size());
  for (const auto& entry : amounts) ids.push_back(entry.first);
  return ids;
}

}  // namespace

Json balances_json(const IdAmounts& amounts) {
  return IdKeys(ids_of(amounts)).object(amounts);
}

Json names_json(const std::map<int64_t, std::string>& names) {
  std::vector<std::pair<std::string, const std::string*>> entries;
  entries.reserve(names.size());
  for (const auto& [id, name] : names) entries.emplace_back(std::to_string(id), &name);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Json out = Json::object();
  Object& object = out.get_ref<Object&>();
  for (auto& [key, name] : entries) put(object, std::move(key), Json(*name));
  return out;
}

Json projection_json(const ProjectionResult& result) {
  DocumentKeys keys{IdKeys(ids_of(result.months, &ProjectionMonth::account_balances)),
                    IdKeys(ids_of(result.months, &ProjectionMonth::income_applied)),
                    IdKeys(ids_of(result.months, &ProjectionMonth::bills_applied))};
  Json months = Json::object();
  Object& by_month = months.get_ref<Object&>();
  for (const ProjectionMonth& month : result.months) {
    std::string text = month_text(month.month);
    Json record = month_json(month, text, keys);
    by_month.insert_or_assign(std::move(text), std::move(record));
  }
  Json out = Json::object();
  Object& object = out.get_ref<Object&>();
  put(object, "accounts", names_json(result.accounts));
  put(object, "chart_series", Json::array());
  put(object, "end_month", month_text(result.end_month));
  put(object, "generated_at", nullptr);
  put(object, "months", std::move(months));
  put(object, "sandbox_id", optional_json(result.sandbox_id));
  put(object, "scenarios", names_json(result.scenarios));
  put(object, "start_month", month_text(result.start_month));
  return out;
}

}  // namespace qm
