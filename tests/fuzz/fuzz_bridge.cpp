// libFuzzer entry point over the page bridge.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/bridge_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qm::fuzz::run_bridge_input(data, size);
  return 0;
}
