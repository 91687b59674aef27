/*
 * Fills BlockEvents item by item and reads it back month by month, checking that rows stay apart,
 * keep the order of adding and can be filled again after clear().
 */
#include "engine/block_events.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qm {
namespace {

using ItemEvent = std::pair<int, double>;

std::vector<ItemEvent> listed(std::span<const ItemEvent> events) {
  return {events.begin(), events.end()};
}

TEST(BlockEvents, EachMonthHoldsItsOwnEventsInTheOrderAdded) {
  BlockEvents<ItemEvent> block(3);
  // Items walk their own months one after another, as the set-up of a block adds them.
  for (int item = 0; item < 3; ++item) {
    // Item i starts in month i and steps by i + 1: item 1 takes 1, 3, 5 and item 2 takes 2, 5, 8.
    // All three meet in month 23, with 23 × 1.5 = 34.5.
    for (int month = item; month < kBlockMonths; month += item + 1) block.add(month, {item, month * 1.5});
  }
  EXPECT_EQ(listed(block.of(0)), (std::vector<ItemEvent>{{0, 0}}));
  EXPECT_EQ(listed(block.of(1)), (std::vector<ItemEvent>{{0, 1.5}, {1, 1.5}}));
  EXPECT_EQ(listed(block.of(2)), (std::vector<ItemEvent>{{0, 3}, {2, 3}}));
  EXPECT_EQ(listed(block.of(kBlockMonths - 1)), (std::vector<ItemEvent>{{0, 34.5}, {1, 34.5}, {2, 34.5}}));

  block.clear();
  for (int month = 0; month < kBlockMonths; ++month) EXPECT_TRUE(block.of(month).empty());
  block.add(5, {2, 7});
  EXPECT_EQ(listed(block.of(5)), (std::vector<ItemEvent>{{2, 7}}));
  EXPECT_TRUE(block.of(4).empty());
}

TEST(BlockEvents, NoItemsNoEvents) {
  const BlockEvents<ItemEvent> block(0);
  for (int month = 0; month < kBlockMonths; ++month) EXPECT_TRUE(block.of(month).empty());
}

}  // namespace
}  // namespace qm
