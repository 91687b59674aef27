// Runs one fuzz input as up to four command calls on a copy of a seeded database, and aborts when a call
// breaks a rule every command keeps: an answer that is JSON, an error with its code, a rejection that is one of
// the bridge's texts, no internal error, and a refused call that leaves the file and its journal as they were.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qm::fuzz {

// Makes the seeded fixture on first use (once per process); then runs the input.
void run_command_input(const uint8_t* data, size_t size);

}  // namespace qm::fuzz
