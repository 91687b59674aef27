/*
 * Checks that stored texts parse to the right enumeration values and that StoredEnum keeps the
 * text it was given. The first test goes through StoredEnum, the second asks enum_from_text
 * directly for the other lists, and the last covers the different meanings of equality.
 */
#include "engine/plan_enums.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Near misses, by case or a trailing space, must become kUnlisted and still return their text
// unchanged, so that saving a plan does not alter it.
TEST(StoredEnum, ParsesExactTextsAndKeepsTheStoredText) {
  struct Case {
    const char* text;
    AccountType want;
  } cases[] = {
      {"checking", AccountType::kChecking},
      {"savings", AccountType::kSavings},
      {"credit_card", AccountType::kCreditCard},
      {"investment", AccountType::kInvestment},
      {"other", AccountType::kOther},
      {"line_of_credit", AccountType::kLineOfCredit},
      {"Credit_Card", AccountType::kUnlisted},
      {"", AccountType::kUnlisted},
      {"checking ", AccountType::kUnlisted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const StoredEnum<AccountType> type(c.text);
    EXPECT_EQ(type.value(), c.want);
    EXPECT_EQ(type.text(), c.text);
  }
}

TEST(StoredEnum, EveryListHasItsValues) {
  EXPECT_EQ(enum_from_text<CardPaymentType>("full"), CardPaymentType::kFull);
  EXPECT_EQ(enum_from_text<CardPaymentType>("fixed"), CardPaymentType::kFixed);
  EXPECT_EQ(enum_from_text<CardPaymentType>("minimum"), CardPaymentType::kMinimum);
  // A text from another enumeration's list is as unlisted as an unknown one: "interest_only" is a
  // value for credit lines but not for cards.
  EXPECT_EQ(enum_from_text<CardPaymentType>("interest_only"), CardPaymentType::kUnlisted);
  EXPECT_EQ(enum_from_text<LocPaymentType>("interest_only"), LocPaymentType::kInterestOnly);
  EXPECT_EQ(enum_from_text<LocPaymentType>("fixed"), LocPaymentType::kFixed);
  EXPECT_EQ(enum_from_text<LocPaymentType>("minimum"), LocPaymentType::kUnlisted);
  const std::pair<const char*, Frequency> frequencies[] = {
      {"weekly", Frequency::kWeekly},       {"biweekly", Frequency::kBiweekly},
      {"monthly", Frequency::kMonthly},     {"bimonthly", Frequency::kBimonthly},
      {"quarterly", Frequency::kQuarterly}, {"semiannual", Frequency::kSemiannual},
      {"annual", Frequency::kAnnual},       {"Monthly", Frequency::kUnlisted},
  };
  for (const auto& [text, want] : frequencies) EXPECT_EQ(enum_from_text<Frequency>(text), want) << text;
}

// Two StoredEnum objects compare by text, but one against a bare enumerator compares by value. So
// "fortnightly" and "daily" both equal kUnlisted without equalling each other.
TEST(StoredEnum, EqualWhenTheTextsAre) {
  // Two unlisted texts share a value but are different stored texts.
  EXPECT_FALSE(StoredEnum<Frequency>("fortnightly") == StoredEnum<Frequency>("daily"));
  EXPECT_TRUE(StoredEnum<Frequency>("annual") == StoredEnum<Frequency>("annual"));
  EXPECT_TRUE(StoredEnum<Frequency>("annual") == Frequency::kAnnual);
}

}  // namespace
}  // namespace qm
