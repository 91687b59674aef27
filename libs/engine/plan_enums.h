// The fixed lists of text values that a plan's accounts, bills and streams carry (account type, payment
// modes, frequency), read once from their stored texts so that the rules compare values, not texts.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace qm {

// Every enumeration has kUnlisted for a text outside its list: the loader does not validate, so a file
// without the schema's checks may hold one, and the rules treat it as they say for "any other text".
enum class AccountType { kChecking, kSavings, kCreditCard, kInvestment, kOther, kLineOfCredit, kUnlisted };
enum class CardPaymentType { kFull, kFixed, kMinimum, kUnlisted };
enum class LocPaymentType { kInterestOnly, kFixed, kUnlisted };
// The frequencies of bills and income streams in one list: an older file may give a bill a stream's
// frequency ("weekly"), which the bill rules count as any other text.
enum class Frequency {
  kWeekly,
  kBiweekly,
  kMonthly,
  kBimonthly,
  kQuarterly,
  kSemiannual,
  kAnnual,
  kUnlisted
};

// The value of an exact, case-sensitive text; kUnlisted for any text not in the list.
template <typename Enum>
Enum enum_from_text(std::string_view text);

template <>
AccountType enum_from_text<AccountType>(std::string_view text);
template <>
CardPaymentType enum_from_text<CardPaymentType>(std::string_view text);
template <>
LocPaymentType enum_from_text<LocPaymentType>(std::string_view text);
template <>
Frequency enum_from_text<Frequency>(std::string_view text);

// A stored text of one of these lists with its value, parsed once when it is set. The text stays as stored,
// for the documents that show it and the files that store it.
template <typename Enum>
class StoredEnum {
 public:
  StoredEnum() : StoredEnum(std::string()) {}
  StoredEnum(std::string text) : value_(enum_from_text<Enum>(text)), text_(std::move(text)) {}
  StoredEnum(const char* text) : StoredEnum(std::string(text)) {}

  Enum value() const { return value_; }
  const std::string& text() const { return text_; }

  bool operator==(const StoredEnum& other) const { return text_ == other.text_; }
  friend bool operator==(const StoredEnum& stored, Enum value) { return stored.value_ == value; }
  // Comparisons with texts, for tests and fixtures that write plans by their stored texts.
  friend bool operator==(const StoredEnum& stored, const char* text) { return stored.text_ == text; }
  friend bool operator==(const StoredEnum& stored, const std::string& text) { return stored.text_ == text; }

 private:
  Enum value_;
  std::string text_;
};

}  // namespace qm
