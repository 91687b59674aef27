/*
 * Checks one small index built from unsorted ids with a repeat, then an empty one.
 */
#include "engine/slot_index.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(SlotIndex, SortedDistinctIdsAndTheirSlots) {
  const SlotIndex index({9, -3, 4, 9, 0});
  EXPECT_EQ(index.ids(), (std::vector<int64_t>{-3, 0, 4, 9}));
  EXPECT_EQ(index.size(), 4u);
  struct Case {
    const char* name;
    std::optional<int64_t> id;
    int want;
  } cases[] = {{"lowest", -3, 0},
               {"zero is an id", 0, 1},
               {"repeated", 9, 3},
               {"between", 5, kNoSlot},
               {"below", -4, kNoSlot},
               {"above", 10, kNoSlot},
               {"no id", std::nullopt, kNoSlot}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(index.slot(c.id), c.want);
  }
  // Without ids lower_bound returns end, so slot has to test for that before it reads the
  // iterator.
  EXPECT_EQ(SlotIndex({}).slot(1), kNoSlot);
}

}  // namespace
}  // namespace qm
