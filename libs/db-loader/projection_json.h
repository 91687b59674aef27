// The projection document: a ProjectionResult as the JSON text that the project command answers, with ids
// as decimal-text keys, months as month text and every amount rounded to cents.
#pragma once

#include <string>

#include "core/json_writer.h"
#include "engine/projection.h"

namespace qm {

// The document's eight keys, every object's keys in ascending byte order ("10" before "2"); chart_series
// is always [] and generated_at always null. Never fails.
std::string projection_json(const ProjectionResult& result);

// The same document as the writer's next value, for an answer written straight into its envelope; the room
// for the months is reserved once, from the size of the first.
void write_projection_json(JsonWriter& out, const ProjectionResult& result);

}  // namespace qm
