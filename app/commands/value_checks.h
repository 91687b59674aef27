// The ranges a write body's numbers must lie in, checked before anything is written: money and yearly rates
// within what a 100-year forecast carries (core/value_bounds.h), days of the month, loan terms and 0/1 flags.
// A field that is absent, null or of another kind is not checked: the readers take it as absent or cleared.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "app/commands/command_error.h"
#include "core/json.h"

namespace qm::commands {

enum class ValueRule {
  kMoney,        // 0 to kMaxMoney
  kSignedMoney,  // -kMaxMoney to kMaxMoney
  kRate,         // a fraction, -kMaxRate to kMaxRate
  kGivenRate,    // the same, for a rate read as a percentage when 1 or more (rate_as_fraction)
  kDay,          // a day of the month, 1 to 31
  kTerm,         // a loan's months, 1 to 1200
  kFlag,         // 0 or 1
};

struct FieldRule {
  std::string_view key;
  ValueRule rule;
  std::string_view name = {};  // the field's name in the refusal, when not its key
};

// The rule of a body whose only number is an amount that may be negative.
inline constexpr FieldRule kSignedAmountRules[] = {{"amount", ValueRule::kSignedMoney}};

// The first field out of its range, in the order given, as the command's Invalid "{name} must be ...", or
// none when every field is within its range.
std::optional<CommandError> refused_values(std::string_view command, const Json& body,
                                           std::span<const FieldRule> rules);

}  // namespace qm::commands
