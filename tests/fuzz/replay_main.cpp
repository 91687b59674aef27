// Runs every file of the given folders through a fuzz harness ("commands" or "bridge", the first argument), so
// that committed inputs and kept reproducers stay fixed in the ordinary builds.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/bridge_fuzz.h"
#include "tests/fuzz/command_fuzz.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const std::string_view harness = argc > 1 ? argv[1] : "";
  if (harness != "commands" && harness != "bridge") {
    std::fprintf(stderr, "usage: qm_fuzz_replay commands|bridge FOLDER...\n");
    return 2;
  }
  const auto run = harness == "bridge" ? qm::fuzz::run_bridge_input : qm::fuzz::run_command_input;
  size_t inputs = 0;
  for (int i = 2; i < argc; ++i) {
    if (!fs::is_directory(argv[i])) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(argv[i])) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      std::string bytes(std::istreambuf_iterator<char>(in), {});
      run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      ++inputs;
    }
  }
  std::printf("replayed %zu inputs\n", inputs);
  return inputs > 0 ? 0 : 1;
}
