// The projection document: a ProjectionResult as the JSON text that the project command answers, with ids
// as decimal-text keys, months as month text and every amount rounded to cents.
#pragma once

#include <string>

#include "engine/projection.h"

namespace qm {

// The document's eight keys, every object's keys in ascending byte order ("10" before "2"); chart_series
// is always [] and generated_at always null. Never fails.
std::string projection_json(const ProjectionResult& result);

}  // namespace qm
