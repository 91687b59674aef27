#include "db-loader/projection_json.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json_writer.h"
#include "db-loader/document_values.h"

namespace qm {
namespace {

// The union of the ids of one kind of map over every month, with their decimal-text keys ranked in byte
// order ("10" before "2"), worked out once for the document; each month's map is then written in rank
// order from a bit per rank.
class IdKeys {
 public:
  IdKeys(const std::vector<ProjectionMonth>& months, IdAmounts ProjectionMonth::*member) {
    // Months mostly repeat the ids of the month before: only the others can add ids.
    std::vector<const IdAmounts*> distinct;
    size_t entries = 0;
    for (const ProjectionMonth& month : months) {
      const IdAmounts& amounts = month.*member;
      if (!distinct.empty() && same_ids(amounts, *distinct.back())) continue;
      distinct.push_back(&amounts);
      entries += amounts.size();
    }
    const std::vector<int64_t> ids = collect(distinct, entries);
    std::vector<JsonKey> keys;
    keys.reserve(ids.size());
    for (int64_t id : ids) keys.push_back(JsonKey::of_integer(id));
    std::vector<uint32_t> order(ids.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // Byte order of the decimal texts: "10" before "2".
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return key_text(keys[a]) < key_text(keys[b]); });
    keys_.reserve(order.size());
    for (uint32_t rank = 0; rank < order.size(); ++rank) {
      keys_.push_back(keys[order[rank]]);
      rank_slot(ids[order[rank]]) = rank;
    }
    for (Order& recent : recent_) recent.ranked.resize(keys_.size());
    entry_of_.assign(keys_.size(), 0);
    present_.assign((keys_.size() + 63) / 64, 0);
  }

  // The amounts as an object of id → cents; every id of amounts is one of the set's, and of an id that
  // appears twice the last amount counts, as an object keeps one value per key.
  void write(JsonWriter& out, const IdAmounts& amounts) {
    // A month mostly has the ids of the month before or, as bills fall due in yearly cycles, those of the
    // month a year before, whose order this slot still holds.
    Order& slot = recent_[written_ % kCycle];
    const Order& before = recent_[(written_ + kCycle - 1) % kCycle];
    ++written_;
    if (slot.amounts == nullptr || !same_ids(amounts, *slot.amounts)) {
      if (before.amounts != nullptr && same_ids(amounts, *before.amounts)) {
        std::copy_n(before.ranked.begin(), before.count, slot.ranked.begin());
        slot.count = before.count;
      } else {
        order(amounts, slot);
      }
    }
    slot.amounts = &amounts;
    // Plain pointers: the text is written through char*, which would make the compiler reload anything
    // reached through a member or a reference after every byte.
    const std::pair<uint32_t, uint32_t>* next = slot.ranked.data();
    const JsonKey* const keys = keys_.data();
    const std::pair<int64_t, double>* const entries = amounts.begin();
    out.cents_object<JsonKey::kIntegerBytes>(slot.count, [&next, keys, entries] {
      const auto [rank, entry] = *next++;
      return std::pair<const JsonKey*, double>(keys + rank, entries[entry].second * 100.0);
    });
  }

 private:
  static constexpr uint32_t kEmpty = static_cast<uint32_t>(-1);
  static constexpr size_t kCycle = 12;

  // A month's map in rank order: the rank and the entry of each of its ids, and how many.
  struct Order {
    const IdAmounts* amounts = nullptr;
    std::vector<std::pair<uint32_t, uint32_t>> ranked;
    size_t count = 0;
  };

  // An open-addressed table of the ids, at most half full, for ids far apart.
  struct Slot {
    int64_t id = 0;
    uint32_t rank = kEmpty;
  };

  static bool same_ids(const IdAmounts& a, const IdAmounts& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.first == y.first; });
  }

  // The distinct ids of the maps, in any order. Ids of a plan are mostly close together: then each id
  // has a place by its offset from the lowest, and otherwise one in the hash table.
  std::vector<int64_t> collect(const std::vector<const IdAmounts*>& maps, size_t entries) {
    std::vector<int64_t> ids;
    if (entries == 0) return ids;
    int64_t low = std::numeric_limits<int64_t>::max();
    int64_t high = std::numeric_limits<int64_t>::min();
    for (const IdAmounts* amounts : maps) {
      for (const auto& entry : *amounts) {
        low = std::min(low, entry.first);
        high = std::max(high, entry.first);
      }
    }
    const uint64_t span = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
    if (span < 4 * entries + 64) {
      low_ = low;
      dense_.assign(span + 1, kEmpty);
      for (const IdAmounts* amounts : maps) {
        for (const auto& entry : *amounts) dense_[offset(entry.first)] = 0;
      }
      for (uint64_t at = 0; at <= span; ++at) {
        if (dense_[at] != kEmpty) ids.push_back(static_cast<int64_t>(static_cast<uint64_t>(low) + at));
      }
      return ids;
    }
    slots_.resize(16);
    for (const IdAmounts* amounts : maps) {
      for (const auto& entry : *amounts) {
        Slot& slot = find(entry.first);
        if (slot.rank != kEmpty) continue;
        slot = {entry.first, 0};
        ids.push_back(entry.first);
        if (ids.size() * 2 > slots_.size()) rehash(slots_.size() * 2);
      }
    }
    return ids;
  }

  // The amounts' ranks and entries in rank order: the order of later months with the same ids too.
  void order(const IdAmounts& amounts, Order& to) {
    for (uint32_t i = 0; i < amounts.size(); ++i) {
      const uint32_t rank = rank_slot(amounts.begin()[i].first);
      present_[rank / 64] |= uint64_t{1} << (rank % 64);
      entry_of_[rank] = i;
    }
    to.count = 0;
    for (size_t word = 0; word < present_.size(); ++word) {
      for (uint64_t bits = present_[word]; bits != 0; bits &= bits - 1) {
        const auto rank = static_cast<uint32_t>(word * 64 + static_cast<size_t>(__builtin_ctzll(bits)));
        to.ranked[to.count++] = {rank, entry_of_[rank]};
      }
      present_[word] = 0;
    }
  }

  uint64_t offset(int64_t id) const { return static_cast<uint64_t>(id) - static_cast<uint64_t>(low_); }

  // Where the rank of one of the set's ids is kept.
  uint32_t& rank_slot(int64_t id) { return dense_.empty() ? find(id).rank : dense_[offset(id)]; }

  // The id's slot, or the empty slot where it would go.
  Slot& find(int64_t id) {
    size_t i = static_cast<size_t>((static_cast<uint64_t>(id) * 0x9E3779B97F4A7C15ULL) >> shift_);
    while (slots_[i].rank != kEmpty && slots_[i].id != id) i = (i + 1) & mask_;
    return slots_[i];
  }

  void rehash(size_t size) {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
    shift_ = static_cast<unsigned>(64 - __builtin_ctzll(size));
    mask_ = size - 1;
    for (const Slot& slot : old) {
      if (slot.rank != kEmpty) find(slot.id) = slot;
    }
  }

  static std::string_view key_text(const JsonKey& key) {
    return std::string_view(key.bytes() + 1, key.size() - 3);
  }

  int64_t low_ = 0;
  std::vector<uint32_t> dense_;  // rank by offset from low_ when the ids are close together, or empty
  std::vector<Slot> slots_;      // otherwise
  unsigned shift_ = 60;          // 64 - log2 of the table's size
  size_t mask_ = 15;
  std::vector<JsonKey> keys_;  // by rank
  std::array<Order, kCycle> recent_;  // of the months last written, by how many were written before
  size_t written_ = 0;
  // While ordering: the entry of each rank and a bit per rank.
  std::vector<uint32_t> entry_of_;
  std::vector<uint64_t> present_;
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

// A month's text, written as a key and as a value with one copy each.
class MonthText {
 public:
  explicit MonthText(Date month) : text_(month_text(month)), key_(JsonKey::of_text(text_)) {}

  const std::string& text() const { return text_; }
  void write_key(JsonWriter& out) const {
    if (key_) {
      out.key(*key_);
    } else {
      out.key_bytes(text_);
    }
  }
  void write_value(JsonWriter& out) const {
    if (key_) {
      out.raw(key_->quoted());
    } else {
      out.string(text_);
    }
  }

 private:
  std::string text_;
  std::optional<JsonKey> key_;  // null only if a text ever needed escaping
};

void write_month_record(JsonWriter& out, const ProjectionMonth& month, const MonthText& text,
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
  out.key("month");
  text.write_value(out);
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
std::vector<uint32_t> month_order(const std::vector<MonthText>& texts) {
  std::vector<uint32_t> order(texts.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto ascending = [](const MonthText& a, const MonthText& b) { return a.text() < b.text(); };
  if (std::adjacent_find(texts.begin(), texts.end(), std::not_fn(ascending)) == texts.end()) return order;
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return ascending(texts[a], texts[b]); });
  std::vector<uint32_t> last;
  for (uint32_t i : order) {
    if (!last.empty() && texts[last.back()].text() == texts[i].text()) {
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

void write_projection_json(JsonWriter& out, const ProjectionResult& result) {
  DocumentKeys keys{IdKeys(result.months, &ProjectionMonth::account_balances),
                    IdKeys(result.months, &ProjectionMonth::income_applied),
                    IdKeys(result.months, &ProjectionMonth::bills_applied)};
  std::vector<MonthText> texts;
  texts.reserve(result.months.size());
  for (const ProjectionMonth& month : result.months) texts.emplace_back(month.month);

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
    texts[i].write_key(out);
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
}

std::string projection_json(const ProjectionResult& result) {
  JsonWriter out;
  write_projection_json(out, result);
  return out.take();
}

}  // namespace qm
