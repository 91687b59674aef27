// libFuzzer entry point over the command dispatcher.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/command_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qm::fuzz::run_command_input(data, size);
  return 0;
}
