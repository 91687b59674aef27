// store_plan PATH FIRST-MONTH YEARS [PLAN]: writes a generated plan into a fresh database at PATH, its dated items
// spread over YEARS years from FIRST-MONTH (YYYY-MM-01), which is also the month its default horizon starts in.
// PLAN is p1 (the default), p2, p2x5 (five times P2), p1-cards (P1 with ten more credit cards, each paid by a
// bill of the user's own, as the debt planner lists them) or p2-sandboxes (P2 with twenty sandboxes, each with an
// income stream of its own).
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "bench/support/plan_generator.h"
#include "bench/support/plan_store.h"
#include "core/date.h"

namespace {

struct PlanChoice {
  qm::bench::PlanShape shape;
  int extra_cards = 0;
  int sandboxes = 0;
};

std::optional<PlanChoice> plan_named(std::string_view name) {
  if (name == "p1") return PlanChoice{qm::bench::kP1};
  if (name == "p2") return PlanChoice{qm::bench::kP2};
  if (name == "p2x5") return PlanChoice{qm::bench::kP2x5};
  if (name == "p1-cards") return PlanChoice{qm::bench::kP1, 10};
  if (name == "p2-sandboxes") return PlanChoice{qm::bench::kP2, 0, 20};
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: store_plan PATH FIRST-MONTH(YYYY-MM-01) YEARS [p1|p2|p2x5|p1-cards|p2-sandboxes]\n");
    return 2;
  }
  const auto first = qm::parse_date(argv[2]);
  const int years = std::atoi(argv[3]);
  const auto choice = plan_named(argc == 5 ? argv[4] : "p1");
  if (!first || years < 1 || years > 100 || !choice) {
    std::fprintf(stderr, "store_plan: bad month, years or plan\n");
    return 2;
  }
  const int end_year = static_cast<int>(first->year()) + years;
  const int months = years * 12 + 1;
  const qm::PlanModel plan = qm::bench::generate_plan(choice->shape, *first, months);
  if (auto stored = qm::bench::store_plan(argv[1], plan, *first, end_year); !stored) {
    std::fprintf(stderr, "store_plan: %s\n", stored.error().c_str());
    return 1;
  }
  // Ids far above the generated accounts'.
  constexpr int64_t kFirstCardId = 100001;
  if (auto cards = qm::bench::add_paid_cards(argv[1], choice->extra_cards, kFirstCardId, *first); !cards) {
    std::fprintf(stderr, "store_plan: %s\n", cards.error().c_str());
    return 1;
  }
  if (auto sandboxes = qm::bench::add_sandboxes(argv[1], choice->sandboxes, *first); !sandboxes) {
    std::fprintf(stderr, "store_plan: %s\n", sandboxes.error().c_str());
    return 1;
  }
  return 0;
}
