// One libFuzzer program per target; VELLMOOR_FUZZ_TARGET names which.
#include "Harness.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzTarget target = FindFuzzTarget(VELLMOOR_FUZZ_TARGET);
  if (!target) {
    std::fprintf(stderr, "no fuzz target named %s\n", VELLMOOR_FUZZ_TARGET);
    std::abort();
  }
  // Aborting makes libFuzzer keep the input as a crash; the catch first prints which promise
  // broke. Other exceptions escape and end the process too.
  try {
    target(data, size);
  } catch (const FuzzInvariantBroken& e) {
    std::fprintf(stderr, "invariant broken: %s\n", e.what());
    std::abort();
  }
  return 0;
}
