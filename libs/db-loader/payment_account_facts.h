// What the bill list needs of the cards and credit lines whose payment bill follows their balance.
#pragma once

#include <cstdint>
#include <map>

#include "db-loader/connection.h"
#include "db-loader/read_only_open.h"
#include "engine/account_rules.h"

namespace qm {

// An account's terms as the payment rule reads them, and what it owes (amount_owed of its balance).
struct PaymentAccountFacts {
  AccountTerms terms;
  double owed = 0.0;
};

// The cards in "minimum" or "full" mode and the "interest_only" credit lines, active or not, by id; the
// other accounts are left out, as their payment bills keep their own amounts.
LoadResult<std::map<int64_t, PaymentAccountFacts>> read_payment_account_facts(db::Connection& conn);

}  // namespace qm
