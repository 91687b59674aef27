// Value forms shared by the projection and this-month documents, written straight to text: each member is
// member(out, "key", value), with the form chosen by the value's type.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/json_writer.h"

namespace qm {

// An amount of money: rounded to cents (as to_cents rounds), null when not finite.
struct Money {
  double amount;
};

// A flag written as 0 or 1.
struct Flag {
  bool set;
};

// The writer takes the amount times 100 and rounds it as to_cents does, so that the cents need no division.
inline void write_value(JsonWriter& out, Money money) { out.cents(money.amount * 100.0); }
inline void write_value(JsonWriter& out, Flag flag) { out.integer(flag.set ? 1 : 0); }
inline void write_value(JsonWriter& out, bool value) { out.boolean(value); }
inline void write_value(JsonWriter& out, int64_t value) { out.integer(value); }
// A real as it is (a rate), null when not finite.
inline void write_value(JsonWriter& out, double value) { out.real(value); }
inline void write_value(JsonWriter& out, std::string_view text) { out.string(text); }
// A month as its month text ("YYYY-MM-01").
inline void write_value(JsonWriter& out, Date month) { out.string(month_text(month)); }

template <typename T>
void write_value(JsonWriter& out, const std::optional<T>& value) {
  if (value) {
    write_value(out, *value);
  } else {
    out.null();
  }
}

// An array of the items, each written by write(out, item).
template <typename Item, typename Write>
void write_array(JsonWriter& out, const std::vector<Item>& items, Write write) {
  out.begin_array();
  for (const Item& item : items) write(out, item);
  out.end_array();
}

template <typename T>
void member(JsonWriter& out, const JsonKey& key, const T& value) {
  out.key(key);
  write_value(out, value);
}

// Key and amount written at once: most members of the documents are money.
inline void member(JsonWriter& out, const JsonKey& key, Money money) {
  out.cents_member(key, money.amount * 100.0);
}

}  // namespace qm
