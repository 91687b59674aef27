/*
 * Walks a command's table of field rules over its JSON body and stops at the first number out of
 * range. The rule picks both the reader and the check: day, term and flag are read as integers,
 * money and rates as doubles. A reader that yields no value leaves the field unrefused, so
 * required fields need their own check elsewhere.
 */
#include "app/commands/value_checks.h"

#include <cmath>
#include <string>

#include "app/commands/body_fields.h"
#include "app/commands/command_frame.h"
#include "core/value_bounds.h"
#include "db-writer/accounts/account_edits.h"

namespace qm::commands {
namespace {

constexpr int64_t kMaxTermMonths = 1200;

// The refusal of a number out of its rule's range, or none.
std::optional<std::string> money_or_rate_refusal(ValueRule rule, double value) {
  switch (rule) {
    case ValueRule::kMoney:
      if (value < 0.0) return "must be non-negative";
      // Written as a negated comparison so that NaN, for which every ordered comparison is false,
      // is refused too; value > kMaxMoney would let it through.
      if (!(value <= kMaxMoney)) return "must be at most 1,000,000,000,000";
      return std::nullopt;
    case ValueRule::kSignedMoney:
      if (!(std::fabs(value) <= kMaxMoney)) return "must be between -1,000,000,000,000 and 1,000,000,000,000";
      return std::nullopt;
    case ValueRule::kGivenRate:
      // A given 500 becomes 5 here and passes the check below, which sees fractions.
      value = rate_as_fraction(value);
      [[fallthrough]];
    case ValueRule::kRate:
      if (!(std::fabs(value) <= kMaxRate)) return "must be between -5 and 5 (500 % a year)";
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<std::string> whole_refusal(ValueRule rule, int64_t value) {
  switch (rule) {
    case ValueRule::kDay:
      if (value < 1 || value > 31) return "must be a day from 1 to 31";
      return std::nullopt;
    case ValueRule::kTerm:
      if (value < 1 || value > kMaxTermMonths) return "must be from 1 to 1200";
      return std::nullopt;
    case ValueRule::kFlag:
      if (value != 0 && value != 1) return "must be 0 or 1";
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// Must agree with the cases of whole_refusal: both switches accept a rule they don't know, so a
// rule sent to the wrong one would go unchecked.
bool is_whole_rule(ValueRule rule) {
  return rule == ValueRule::kDay || rule == ValueRule::kTerm || rule == ValueRule::kFlag;
}

}  // namespace

std::optional<CommandError> refused_values(std::string_view command, const Json& body,
                                           std::span<const FieldRule> rules) {
  for (const FieldRule& field : rules) {
    std::optional<std::string> refusal;
    if (is_whole_rule(field.rule)) {
      if (auto value = body_int(body, field.key)) refusal = whole_refusal(field.rule, *value);
    } else if (auto value = body_number(body, field.key)) {
      refusal = money_or_rate_refusal(field.rule, *value);
    }
    if (refusal) {
      const std::string_view name = field.name.empty() ? field.key : field.name;
      return work_error(command, WriteError::invalid(std::string(name) + " " + *refusal));
    }
  }
  return std::nullopt;
}

}  // namespace qm::commands
