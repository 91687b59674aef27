// Value forms shared by the projection and this-month documents, written straight to text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/date.h"
#include "core/json_writer.h"

namespace qm {

// Money as the documents send it: rounded to cents (to_cents), null when not finite. The writer takes the
// amount times 100 and rounds it the same way, so that the cents need no division.
inline void write_money(JsonWriter& out, double amount) { out.cents(amount * 100.0); }

inline void write_optional(JsonWriter& out, const std::optional<int64_t>& value) {
  if (value) {
    out.integer(*value);
  } else {
    out.null();
  }
}

inline void write_optional(JsonWriter& out, const std::optional<std::string>& value) {
  if (value) {
    out.string(*value);
  } else {
    out.null();
  }
}

// The month text of the date ("YYYY-MM-01").
inline void write_month(JsonWriter& out, Date month) { out.string(month_text(month)); }

inline void write_optional(JsonWriter& out, const std::optional<Date>& month) {
  if (month) {
    write_month(out, *month);
  } else {
    out.null();
  }
}

}  // namespace qm
