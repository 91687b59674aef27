/*
 * Turns stored texts into enumeration values. Each specialization of enum_from_text holds a
 * constant table of its own and passes it to find_text, which scans it from the front. An
 * enumerator added without a table entry still compiles, but its text then parses to kUnlisted.
 */
#include "engine/plan_enums.h"

#include <array>

namespace qm {
namespace {

// Enum must have a kUnlisted member. The comparison is exact, with no trimming or case folding, so
// "checking " with a trailing space finds nothing.
template <typename Enum, size_t N>
Enum find_text(const std::array<std::pair<std::string_view, Enum>, N>& texts, std::string_view text) {
  for (const auto& [stored, value] : texts) {
    if (stored == text) return value;
  }
  return Enum::kUnlisted;
}

}  // namespace

template <>
AccountType enum_from_text<AccountType>(std::string_view text) {
  // Keep the size equal to the number of entries: spare ones would be value-initialized and pair
  // an empty text with the first enumerator.
  static constexpr std::array<std::pair<std::string_view, AccountType>, 6> kTexts = {{
      {"checking", AccountType::kChecking},
      {"savings", AccountType::kSavings},
      {"credit_card", AccountType::kCreditCard},
      {"investment", AccountType::kInvestment},
      {"other", AccountType::kOther},
      {"line_of_credit", AccountType::kLineOfCredit},
  }};
  return find_text(kTexts, text);
}

template <>
CardPaymentType enum_from_text<CardPaymentType>(std::string_view text) {
  // "fixed" is also a text of LocPaymentType; the Enum asked for decides which value it becomes.
  static constexpr std::array<std::pair<std::string_view, CardPaymentType>, 3> kTexts = {{
      {"full", CardPaymentType::kFull},
      {"fixed", CardPaymentType::kFixed},
      {"minimum", CardPaymentType::kMinimum},
  }};
  return find_text(kTexts, text);
}

template <>
LocPaymentType enum_from_text<LocPaymentType>(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, LocPaymentType>, 2> kTexts = {{
      {"interest_only", LocPaymentType::kInterestOnly},
      {"fixed", LocPaymentType::kFixed},
  }};
  return find_text(kTexts, text);
}

template <>
Frequency enum_from_text<Frequency>(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, Frequency>, 7> kTexts = {{
      {"weekly", Frequency::kWeekly},
      {"biweekly", Frequency::kBiweekly},
      {"monthly", Frequency::kMonthly},
      {"bimonthly", Frequency::kBimonthly},
      {"quarterly", Frequency::kQuarterly},
      {"semiannual", Frequency::kSemiannual},
      {"annual", Frequency::kAnnual},
  }};
  return find_text(kTexts, text);
}

}  // namespace qm
