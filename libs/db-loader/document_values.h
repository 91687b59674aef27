// Value forms shared by the projection and this-month documents.
#pragma once

#include <cmath>

#include "core/json.h"
#include "engine/amounts.h"

namespace qm {

// Money as the documents send it: rounded to cents, null when not finite.
inline Json money_json(double amount) {
  const double rounded = to_cents(amount);
  return std::isfinite(rounded) ? Json(rounded) : Json(nullptr);
}

}  // namespace qm
