// The writers' view of a database failure: the engine's or the wrapper's text as WriteError Sqlite. One
// definition serves every writer (refusals.h).
#pragma once

#include "db-writer/refusals.h"
