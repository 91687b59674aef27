/*
 * Compares AscendingFinder with the map's own find, over key orders that make it walk on, stay put
 * and go back.
 */
#include "engine/ascending_finder.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace qm {
namespace {

// Asked in any order, the finder answers as the map's own find does.
TEST(AscendingFinder, AnswersAsTheMapInAnyOrder) {
  const std::map<int, char> map = {{-2, 'a'}, {3, 'b'}, {4, 'c'}, {10, 'd'}};
  struct Case {
    const char* name;
    std::vector<int> keys;
  } cases[] = {{"ascending", {-5, -2, 0, 3, 4, 7, 10, 11}},
               {"repeated", {3, 3, 4, 4}},
               {"back and forth", {10, -2, 4, 3, 11, -5, 10}},
               {"past the end, then back", {12, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One finder per case, so its position carries over: after 12 it stands at the end, and 4 then
    // forces a new descent.
    AscendingFinder finder(map);
    for (int key : c.keys) {
      SCOPED_TRACE(key);
      auto it = map.find(key);
      const char* got = finder.find(key);
      EXPECT_EQ(got != nullptr ? std::optional<char>(*got) : std::nullopt,
                it != map.end() ? std::optional<char>(it->second) : std::nullopt);
    }
  }
  const std::map<int, char> empty;
  // On an empty map begin equals end, so no step back may be taken.
  EXPECT_EQ(AscendingFinder(empty).find(1), nullptr);
}

}  // namespace
}  // namespace qm
