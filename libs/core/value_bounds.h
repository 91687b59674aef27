// The largest values a write takes: what a forecast of 100 years still carries in every month. The page's
// fields refuse past the same bounds; tests/shared_cases/value_bounds.json holds them for both sides.
#pragma once

namespace qm {

// Money, in either sign: amounts, balances, limits.
inline constexpr double kMaxMoney = 1e12;

// A yearly rate stored as a fraction, in either sign: 5 is 500 % a year.
inline constexpr double kMaxRate = 5.0;

}  // namespace qm
