// Runs one fuzz input as a page message through the bridge with a fake command handler, and aborts when the
// outcome breaks the bridge's rules: exactly one of a reply envelope or a one-line refusal, a reply that is JSON
// with one "ok" or "err" member, and the handler reached only by a call that carries the key.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qm::fuzz {

void run_bridge_input(const uint8_t* data, size_t size);

}  // namespace qm::fuzz
