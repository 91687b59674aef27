#include "core/value_bounds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/json.h"

namespace qm {
namespace {

// The page reads the same file, so the two sides refuse past the same values.
TEST(ValueBoundsTest, TheConstantsAreTheSharedCaseFile) {
  std::ifstream in(std::string(QM_SOURCE_DIR) + "/tests/shared_cases/value_bounds.json");
  ASSERT_TRUE(in.good());
  std::stringstream text;
  text << in.rdbuf();
  const Json cases = Json::parse(text.str());
  EXPECT_EQ(cases.size(), 2U);
  EXPECT_EQ(cases.at("money_max").get<double>(), kMaxMoney);
  EXPECT_EQ(cases.at("rate_max").get<double>(), kMaxRate);
}

}  // namespace
}  // namespace qm
