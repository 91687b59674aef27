#include "db-loader/document_values.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "core/json.h"
#include "engine/amounts.h"

namespace qm {
namespace {

std::string money_text(double amount) {
  JsonWriter out;
  write_value(out, Money{amount});
  return out.take();
}

// The documents write money from its cents; the text must be that of the amount rounded by to_cents.
TEST(WriteMoney, WritesTheTextOfTheAmountRoundedToCents) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::vector<double> amounts = {0.0,     -0.0,   0.125,  -0.125, 1.005,   2.675,   0.0025, -0.001, -0.005,
                                 0.005,   0.0049, 400.0,  20.4,   -975.0,  1e-300,  -1e-300, 1e12,  1.1e12,
                                 -1.1e12, 1e15,   1e16,   1e300,  -1e300,  kInf,    -kInf,
                                 std::numeric_limits<double>::quiet_NaN(), 0.5e-2, 1099511627775.995,
                                 -1099511627775.995, 1099511627776.0};
  std::mt19937_64 bits(20260317);
  for (int i = 0; i < 100000; ++i) {
    // Any finite double, and amounts of every size around whole cents.
    uint64_t pattern = bits();
    double any = 0;
    std::memcpy(&any, &pattern, sizeof any);
    amounts.push_back(any);
    const double scale = static_cast<double>(uint64_t{1} << (i % 50));
    amounts.push_back(static_cast<double>(static_cast<int64_t>(bits() % 2000001) - 1000000) / 1000.0 * scale);
  }
  for (double amount : amounts) {
    const std::string want = json_real_text(to_cents(amount));
    ASSERT_EQ(money_text(amount), want) << amount;
    // A money member writes its key and amount at once.
    JsonWriter out;
    out.begin_object();
    member(out, "k", Money{amount});
    out.end_object();
    ASSERT_EQ(out.take(), "{\"k\":" + want + "}") << amount;
  }
}

}  // namespace
}  // namespace qm
