// Every input a fuzz target once failed on (fuzz/regressions/<target>/) and every seed
// kept beside them (fuzz/seeds/<target>/) is replayed through its target: each must
// now be survived, with the game's promises kept.
#include "Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

class FuzzRegression : public ::testing::TestWithParam<NamedFuzzTarget> {};

TEST_P(FuzzRegression, KeptInputsAreSurvived) {
  int replayed = 0;
  for (const char* kind : {"regressions", "seeds"}) {
    fs::path folder = fs::path(VELLMOOR_SOURCE_DIR) / "fuzz" / kind / GetParam().name;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::string bytes = ReadAll(entry.path());
      SCOPED_TRACE(entry.path().string());
      EXPECT_NO_THROW(GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
      ++replayed;
    }
  }
  // An empty input is the first thing any fuzzer tries; it must always be survived.
  EXPECT_NO_THROW(GetParam().run(reinterpret_cast<const uint8_t*>(""), 0));
  RecordProperty("replayed", replayed);
}

INSTANTIATE_TEST_SUITE_P(Each, FuzzRegression, ::testing::ValuesIn(FuzzTargets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

void PrintTo(const NamedFuzzTarget& t, std::ostream* os) { *os << t.name; }
