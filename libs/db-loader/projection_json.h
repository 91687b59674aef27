// The projection document: a ProjectionResult as the JSON object that the project command answers, with ids
// as decimal-text keys, months as month text and every amount rounded to cents.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/json.h"
#include "engine/projection.h"

namespace qm {

// The document's eight keys; chart_series is always [] and generated_at always null.
Json projection_json(const ProjectionResult& result);

// id (decimal text) → amount in cents, or null when that is not finite.
Json balances_json(const IdAmounts& amounts);

// id (decimal text) → name.
Json names_json(const std::map<int64_t, std::string>& names);

}  // namespace qm
