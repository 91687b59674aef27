/*
 * Runs the id-ordered and the any-order path of AppliedAmounts through the same puts and expects
 * the same record from both. Each round takes kept slots first, puts amounts under them, reads
 * values() and then finishes the month, which also clears it for the next.
 */
#include "engine/applied_amounts.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

using Listed = std::vector<std::pair<int64_t, double>>;

// Copies the record, because the span from finish() is valid just until the next put.
Listed finished(AppliedAmounts& applied) {
  const auto amounts = applied.finish();
  return {amounts.begin(), amounts.end()};
}

// Either path gives the month's record in ascending id and keeps, for the month end, the slots it reads.
TEST(AppliedAmounts, BothPathsGiveTheRecordInAscendingIdAndTheSlotsTheMonthEndReads) {
  const SlotIndex slots({3, 7, 12});
  for (bool in_id_order : {true, false}) {
    SCOPED_TRACE(in_id_order ? "in id order" : "in any order");
    AppliedAmounts applied(slots, in_id_order);
    EXPECT_EQ(applied.in_id_order(), in_id_order);
    const int read = applied.kept_slot(1, true);
    const int unread = applied.kept_slot(2, false);
    const int spare = 3;
    EXPECT_EQ(read, 1);
    // In any order the record is written from the kept slots, so even an unread item needs its
    // own. The spare slot is 3, one past the three items.
    EXPECT_EQ(unread, in_id_order ? spare : 2);
    EXPECT_EQ(applied.kept_slot(kNoSlot, true), spare);

    with_applied_order(applied, [&](auto order) {
      constexpr bool kInIdOrder = decltype(order)::value;
      applied.put_unread<kInIdOrder>(0, 10.5);
      applied.put<kInIdOrder>(1, read, 20.0);
      applied.put<kInIdOrder>(2, unread, std::optional<double>(30.0));
    });
    EXPECT_EQ(applied.values()[static_cast<size_t>(read)], 20.0);
    EXPECT_EQ(finished(applied), (Listed{{3, 10.5}, {7, 20}, {12, 30}}));
    EXPECT_FALSE(applied.values()[static_cast<size_t>(read)]) << "cleared for the next month";

    // A payment that a cap took back applies nothing.
    with_applied_order(applied, [&](auto order) {
      constexpr bool kInIdOrder = decltype(order)::value;
      applied.put<kInIdOrder>(1, read, std::optional<double>());
      applied.put<kInIdOrder>(2, unread, 4.0);
    });
    EXPECT_FALSE(applied.values()[static_cast<size_t>(read)]);
    EXPECT_EQ(finished(applied), (Listed{{12, 4}}));
    // With nothing put since the last finish, the record is empty.
    EXPECT_EQ(finished(applied), Listed{});
  }
}

TEST(AppliedAmounts, ItemsOutOfIdOrderAreRecordedInAscendingId) {
  const SlotIndex slots({3, 7, 12});
  AppliedAmounts applied(slots, false);
  // Put in slot order 2, 0, 1, the amounts must come back as 0, 1, 2, that is ids 3, 7, 12.
  applied.put_unread<false>(2, 1);
  applied.put<false>(0, applied.kept_slot(0, true), 2.0);
  applied.put_unread<false>(1, 3);
  EXPECT_EQ(finished(applied), (Listed{{3, 2}, {7, 3}, {12, 1}}));
}

}  // namespace
}  // namespace qm
